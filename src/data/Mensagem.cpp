#include "data/Mensagem.h"

#include "data/UnDMQ.h"
#include "platform/Dialogs.h"

namespace {

const QString kTitle = QStringLiteral("Quorvanta");

bool ask(const QString &text, bool translate = true)
{
    return platform::dialogs().confirm(kTitle, translate ? Traduzir(text) : text);
}

} // namespace

bool ConfirmaAlteracao() { return ask(QStringLiteral("Confirma a alteração?")); }
bool ConfirmaExclusao() { return ask(QStringLiteral("Confirma a exclusão do registro?")); }
bool ConfirmaUsarQuorvaCash() { return ask(QStringLiteral("Confirma usar QuorvaCash?")); }
bool ConfirmaVerIndicacoes() { return ask(QStringLiteral("Telefone já cadastrado, ver indicações?")); }
bool ConfirmaAtualizarPrecos() { return ask(QStringLiteral("Deseja Atualizar os Preços?")); }
bool ConfirmaGerarDOC() { return ask(QStringLiteral("Gerar DOC(s)?"), false); }

void NaoEncontrou() { platform::dialogs().showMessage(Traduzir(QStringLiteral("Não Encontrou!"))); }

void Mensagem(const QString &text) { platform::dialogs().showMessage(Traduzir(text)); }
