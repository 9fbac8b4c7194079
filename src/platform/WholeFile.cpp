#include "platform/WholeFile.h"

#include "platform/ErrorText.h"

#include <QDir>
#include <QFile>

namespace platform {

namespace {

struct Falha {
    QString nameEnd;
    qint64 bytes = -1; // -1: none set
    QString qtText;
};
Falha g_falha;

} // namespace

WholeFile::WholeFile(const QString &path) : m_file(path) {}

WholeFile::~WholeFile()
{
    if (m_file.isOpen())
        m_file.cancelWriting();
}

bool WholeFile::fail(const QString &qtText)
{
    if (m_reason.isEmpty()) {
        const QString pt = portugueseReason(qtText);
        if (!pt.isEmpty())
            logOriginal(QStringLiteral("%1: %2").arg(m_file.fileName(), qtText));
        m_reason = pt.isEmpty() ? qtText : pt;
        if (m_reason.isEmpty())
            m_reason = QStringLiteral("erro de gravação");
    }
    if (m_file.isOpen())
        m_file.cancelWriting();
    return false;
}

bool WholeFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(m_file.errorString());
    return true;
}

bool WholeFile::write(const QByteArray &bytes)
{
    if (!m_reason.isEmpty() || !m_file.isOpen())
        return false;
    if (g_falha.bytes >= 0 && m_file.fileName().endsWith(g_falha.nameEnd)) {
        const qint64 resto = g_falha.bytes - m_file.pos();
        if (resto < bytes.size()) {
            m_file.write(bytes.left(qMax<qint64>(resto, 0)));
            m_file.flush();
            const QString texto = g_falha.qtText;
            g_falha = {};
            return fail(texto);
        }
    }
    // A disk that fills up takes part of a block first and refuses the rest: write again until
    // the system says why.
    for (qint64 feito = 0; feito < bytes.size();) {
        const qint64 n = m_file.write(bytes.constData() + feito, bytes.size() - feito);
        if (n <= 0)
            return fail(m_file.errorString());
        feito += n;
    }
    return true;
}

bool WholeFile::commit()
{
    if (!m_reason.isEmpty() || !m_file.isOpen())
        return false;
    // QSaveFile's commit does not see an error of the final flush of its buffer: a full disk
    // would replace the file with a short one. Flush first and look.
    if (!m_file.flush()) {
        // A disk that fills up takes part of the buffer and Qt gives no reason for that; the
        // next attempt gets the system's.
        QString why = m_file.errorString();
        if (!m_file.flush())
            why = m_file.errorString();
        return fail(why);
    }
    if (m_file.error() != QFileDevice::NoError)
        return fail(m_file.errorString());
    if (!m_file.commit())
        return fail(m_file.errorString());
    return true;
}

QString WholeFile::message() const
{
    if (m_reason.isEmpty())
        return {};
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2.")
        .arg(QDir::toNativeSeparators(m_file.fileName()), m_reason);
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *message)
{
    WholeFile f(path);
    if (f.open() && f.write(bytes) && f.commit())
        return true;
    if (message)
        *message = f.message();
    return false;
}

bool copyWholeFile(const QString &from, const QString &to, QString *message)
{
    QFile in(from);
    const auto unreadable = [&] {
        if (message)
            *message = QStringLiteral("Não foi possível ler o arquivo \"%1\": %2.")
                           .arg(QDir::toNativeSeparators(from), inPortuguese(in.errorString()));
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return unreadable();
    WholeFile out(to);
    if (!out.open()) {
        if (message)
            *message = out.message();
        return false;
    }
    for (;;) {
        const QByteArray block = in.read(1 << 20);
        if (block.isEmpty())
            break;
        if (!out.write(block)) {
            if (message)
                *message = out.message();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError)
        return unreadable();
    if (!out.commit()) {
        if (message)
            *message = out.message();
        return false;
    }
    return true;
}

namespace WholeFileTesting {
void failAfter(const QString &nameEnd, qint64 bytes, const QString &qtText) { g_falha = {nameEnd, bytes, qtText}; }
void reset() { g_falha = {}; }
} // namespace WholeFileTesting

} // namespace platform
