/*
 * Turns known English error messages into Portuguese through one table of patterns.
 * portugueseReason() answers with the clause alone, while inPortuguese() rewrites the messages in
 * place and sends the untouched text to standard error when something changed. Both walk the table
 * in its own order, whatever the order of the messages in the text.
 */
#include "platform/ErrorText.h"

#include <QRegularExpression>

#include <cstdio>

namespace platform {

namespace {

struct Traducao {
    QRegularExpression ingles; // a captured group is the file the message names
    QString portugues;         // %1 takes that file
};

const QList<Traducao> &tabela()
{
    // Built on the first call and then shared, so the patterns are set up once.
    static const QList<Traducao> t = [] {
        const auto re = [](const char *p) {
            return QRegularExpression(QString::fromLatin1(p), QRegularExpression::CaseInsensitiveOption);
        };
        return QList<Traducao>{
            // SQLite, after the connection's wait for the other program ran out.
            {re("database is locked"), QStringLiteral("o banco de dados está em uso por outro programa")},
            {re("database or disk is full"), QStringLiteral("o disco está cheio")},
            {re("attempt to write a readonly database"),
             QStringLiteral("o banco de dados está protegido contra gravação")},
            {re("disk I/O error"), QStringLiteral("houve um erro de leitura ou gravação no disco")},
            {re("database disk image is malformed"), QStringLiteral("o banco de dados está danificado")},
            // Qt's file errors and the system's own words under them.
            {re("Existing file (.+) is not writable"),
             QStringLiteral("o arquivo \"%1\" está protegido contra gravação")},
            {re("Permission denied"), QStringLiteral("não há permissão para gravar ou ler o arquivo")},
            {re("file to open is a directory"), QStringLiteral("o caminho indicado é uma pasta, não um arquivo")},
            {re("No space left on device"), QStringLiteral("o disco está cheio")},
            {re("File too large"), QStringLiteral("o arquivo passou do tamanho que o disco aceita")},
        };
    }();
    return t;
}

QString clause(const Traducao &t, const QRegularExpressionMatch &m)
{
    // "Existing file a.db is not writable" captures a.db and gives "o arquivo "a.db" está
    // protegido contra gravação". Clauses without a group skip arg(), which would warn about a
    // missing placeholder.
    return t.ingles.captureCount() > 0 ? t.portugues.arg(m.captured(1)) : t.portugues;
}

} // namespace

QString portugueseReason(const QString &original)
{
    for (const Traducao &t : tabela()) {
        const QRegularExpressionMatch m = t.ingles.match(original);
        if (m.hasMatch())
            return clause(t, m);
    }
    return {};
}

QString inPortuguese(const QString &text)
{
    QString out = text;
    for (const Traducao &t : tabela()) {
        // The search starts again on the changed text after each replacement, so repeated messages
        // are all replaced. It ends because no clause contains its own English pattern; a new
        // entry must keep to that.
        for (QRegularExpressionMatch m = t.ingles.match(out); m.hasMatch(); m = t.ingles.match(out)) {
            out.replace(m.capturedStart(), m.capturedLength(), clause(t, m));
        }
    }
    if (out != text)
        logOriginal(text);
    return out;
}

void logOriginal(const QString &original)
{
    std::fprintf(stderr, "%s\n", original.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace platform
