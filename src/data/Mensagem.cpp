/*
 * Puts the questions and messages shared by the windows on screen, filters typed keys and wraps a
 * file download. The confirmations are calls to ask(), differing in text, translation and default
 * answer. The key filters change the caller's character in place, so the caller must look at it
 * again after the call to learn whether it was kept, replaced or refused.
 */
#include "data/Mensagem.h"

#include "data/UnDMQ.h"
#include "platform/Dialogs.h"
#include "platform/Download.h"

#include <QDir>
#include <QUrl>

namespace {

const QString kTitle = QStringLiteral("Quorvanta");

// With `translate` false the text goes to the dialog as written, as the DOC question needs. The
// default answer is Yes unless the caller passes No, so a new question about something hard to
// undo must say so itself.
bool ask(const QString &text, bool translate = true,
         platform::DefaultAnswer defaultAnswer = platform::DefaultAnswer::Yes)
{
    return platform::dialogs().confirm(kTitle, translate ? Traduzir(text) : text, defaultAnswer);
}

} // namespace

bool ConfirmaAlteracao() { return ask(QStringLiteral("Confirma a alteração?")); }
bool ConfirmaRestauracao() { return ask(QStringLiteral("Confirma a alteração?"), true, platform::DefaultAnswer::No); }
bool ConfirmaExclusao()
{
    return ask(QStringLiteral("Confirma a exclusão do registro?"), true, platform::DefaultAnswer::No);
}
bool ConfirmaUsarQuorvaCash() { return ask(QStringLiteral("Confirma usar QuorvaCash?")); }
bool ConfirmaVerIndicacoes() { return ask(QStringLiteral("Telefone já cadastrado, ver indicações?")); }
bool ConfirmaAtualizarPrecos() { return ask(QStringLiteral("Deseja Atualizar os Preços?")); }
bool ConfirmaGerarDOC() { return ask(QStringLiteral("Gerar DOC(s)?"), false); }

void NaoEncontrou() { platform::dialogs().showMessage(Traduzir(QStringLiteral("Não Encontrou!"))); }

void Mensagem(const QString &text) { platform::dialogs().showMessage(Traduzir(text)); }

void AbrirArquivoGravado(const QString &arquivo)
{
    if (!platform::dialogs().openWithAssociatedProgram(arquivo))
        platform::dialogs().showMessage(Traduzir(QStringLiteral("O arquivo foi gravado, mas não foi possível abri-lo"))
                                        + QStringLiteral(": ") + QDir::toNativeSeparators(arquivo));
}

namespace {

constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;
constexpr char16_t kEsc = 27;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

void refuse(QChar &key)
{
    platform::dialogs().beep();
    key = QChar();
}

} // namespace

void SoNumeros(QChar &key)
{
    const char16_t c = key.unicode();
    if (!(isDigit(c) || c == kEnter || c == kBackspace || c == kEsc))
        refuse(key);
}

void SoValores(QChar &key)
{
    // Swapped before the test below, so a typed point is accepted as a comma: the keys 1 . 5 give
    // 1,5. The filter sees one key, not the field's text, and cannot tell a second comma from the
    // first.
    if (key == QLatin1Char('.'))
        key = QLatin1Char(',');
    const char16_t c = key.unicode();
    if (!(isDigit(c) || c == u',' || c == kBackspace || c == kEsc))
        refuse(key);
}

bool BaixarArquivo(const QString &address, const QString &fileName)
{
    try {
        return platform::downloadToFile(QUrl(address), fileName).ok;
    } catch (...) {
        // Whatever the download throws becomes a plain failure; the reason is dropped.
        return false;
    }
}
