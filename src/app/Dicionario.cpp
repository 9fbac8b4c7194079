/*
 * Merges translation entries from a text file into the Traducao table and writes the table back
 * out in the same format. ImportarArquivoDicionario cuts and checks each line, then passes it to
 * GravarDados, which adds it unless the language already has the text. GerarArquivoDicionario goes
 * the other way, leaving out rows that cabeNoArquivo finds unfit for one line.
 */
#include "app/Dicionario.h"

#include "data/ColumnLengths.h"
#include "data/UnDMQ.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "platform/TextCodec.h"
#include "platform/TrimBlanks.h"
#include "platform/WholeFile.h"

#include <QFile>

namespace {

// One limit for both texts, the original and the translation, counted in UTF-16 units as
// QString::size gives them.
const int kTamanhoTexto = columnLength(QStringLiteral("Traducao"), QStringLiteral("TextoOri"));

// "@@" is refused in the original alone: the import cuts at the first "@@", so a later one stays
// in the translation. "1##a##b@@c@@d" reads as "a##b" and "c@@d".
bool cabeNoArquivo(const QString &ori, const QString &tra)
{
    const auto quebra = [](const QString &s) { return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r')); };
    return !ori.contains(QLatin1String("@@")) && !quebra(ori) && !quebra(tra);
}

// A NUL or any other control character (a tab, an escape) is no text of the program's windows:
// such a line is a damaged or foreign file, not an entry.
bool temControle(QStringView texto)
{
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

// False means either a code that is no number or an entry already there; the existing translation
// is never replaced.
bool GravarDados(const QString &codLin, const QString &textoOri, const QString &textoTra)
{
    const std::optional<qint64> cod = platform::codeNumber(codLin);
    if (!cod)
        return false;
    platform::Transaction t;
    // The same text without regard to case, as the lookup finds it: by its stored key.
    if (platform::scalar(QStringLiteral("SELECT 1 FROM Traducao WHERE cod_lin = ? AND TextoOriChave = ? LIMIT 1"),
                         {*cod, ChaveTraducao(textoOri)})
            .isValid())
        return false;
    GravarTraducao(*cod, textoOri, textoTra);
    t.commit();
    return true;
}

ResultadoDicionario ImportarArquivoDicionario(const QString &arquivo)
{
    ResultadoDicionario r;
    QFile f(arquivo);
    // A file that cannot be opened gives zero counts, the same result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return r;
    const QString texto = platform::decodeText(f.readAll());
    f.close();
    platform::Transaction t;
    for (QStringView linha : QStringView(texto).split(QLatin1Char('\n'))) {
        // Left in place, the CR would count as a control character and every line of a CR LF file
        // would be refused.
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue; // a blank line is no entry at all, not a refused one
        const qsizetype p1 = linha.indexOf(QLatin1String("##"));
        const qsizetype p2 = linha.indexOf(QLatin1String("@@"));
        if (p1 < 0 || p2 < 0 || p2 < p1 + 2) {
            ++r.ignoradas;
            continue;
        }
        const QString cod = linha.left(p1).toString();
        // For "2##Nome@@Name", p1 is 1 and p2 is 7, so the original is the 7 - 1 - 2 = 4
        // characters from 3. It is trimmed; the translation keeps its blanks.
        const QString ori = platform::trimBlanks(linha.mid(p1 + 2, p2 - p1 - 2));
        const QString tra = linha.mid(p2 + 2).toString();
        const std::optional<qint64> lingua = platform::codeNumber(cod);
        // An empty translation is accepted, an empty original is not.
        if (!lingua || *lingua < 0 || ori.isEmpty() || ori.size() > kTamanhoTexto || tra.size() > kTamanhoTexto
            || temControle(linha)) {
            ++r.ignoradas;
            continue;
        }
        // An entry already present adds to neither count. Entries added earlier in this run are
        // found too, so the first of two equal texts in a file wins.
        if (GravarDados(cod, ori, tra))
            ++r.incluidas;
    }
    t.commit();
    return r;
}

int GerarArquivoDicionario(const QString &arquivo, QString *erro)
{
    // The content is built in memory first, so a database error is thrown before the file is
    // touched.
    QByteArray bytes;
    int linhas = 0;
    QSqlQuery q = platform::exec(QStringLiteral("SELECT cod_lin, TextoOri, TextoTra FROM Traducao ORDER BY id_Tra"));
    while (q.next()) {
        const QString ori = q.value(1).toString();
        const QString tra = q.value(2).toString();
        if (q.value(0).isNull() || !cabeNoArquivo(ori, tra))
            continue;
        bytes += (q.value(0).toString() + QStringLiteral("##") + ori + QStringLiteral("@@") + tra
                  + QStringLiteral("\r\n"))
                     .toUtf8();
        ++linhas;
    }
    platform::WholeFile f(arquivo);
    if (!f.open() || !f.write(bytes) || !f.commit()) {
        if (erro)
            *erro = f.message();
        return -1;
    }
    // An empty table still writes a file, an empty one, and gives 0, which is distinct from the -1
    // of a failure.
    return linhas;
}
