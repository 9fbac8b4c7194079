#include "platform/ScriptedDialogs.h"

#include "platform/ReportRender.h"

namespace platform {

ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(nullptr); }

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Call &c : m_calls)
        out << c.text;
    return out;
}

bool ScriptedDialogs::saw(const QString &text) const
{
    for (const Call &c : m_calls)
        if (c.text == text)
            return true;
    return false;
}

QVariant ScriptedDialogs::next()
{
    if (m_answers.isEmpty())
        return {};
    return m_answers.takeFirst();
}

bool ScriptedDialogs::confirm(const QString &title, const QString &text)
{
    m_calls.append({QStringLiteral("confirm"), title, text, {}});
    const QVariant a = next();
    return a.isValid() && a.toBool();
}

void ScriptedDialogs::message(MessageKind kind, const QString &title, const QString &text)
{
    QString k;
    switch (kind) {
    case MessageKind::Warning: k = QStringLiteral("warning"); break;
    case MessageKind::Error: k = QStringLiteral("error"); break;
    case MessageKind::Information: k = QStringLiteral("information"); break;
    }
    m_calls.append({k, title, text, {}});
}

void ScriptedDialogs::showMessage(const QString &text)
{
    m_calls.append({QStringLiteral("message"), applicationTitle(), text, {}});
}

QString ScriptedDialogs::inputBox(const QString &title, const QString &prompt, const QString &initial)
{
    m_calls.append({QStringLiteral("input"), title, prompt, initial});
    const QVariant a = next();
    return a.isValid() ? a.toString() : initial;
}

QString ScriptedDialogs::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    m_calls.append({QStringLiteral("open"), title, folder, filter});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &suggestedPath, const QString &filter)
{
    m_calls.append({QStringLiteral("save"), title, suggestedPath, filter});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

QString ScriptedDialogs::folderName(const QString &title, const QString &folder)
{
    m_calls.append({QStringLiteral("folder"), title, folder, {}});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

bool ScriptedDialogs::openWithAssociatedProgram(const QString &pathOrUrl)
{
    m_calls.append({QStringLiteral("openWith"), {}, pathOrUrl, {}});
    return openWithResult;
}

void ScriptedDialogs::previewReport(const ReportDocument &document, PreviewWindow window)
{
    m_calls.append({QStringLiteral("preview"), document.documentName(), document.documentName(),
                    QString::number(document.pageCount())});
    previews.append(document);
    previewWindows.append(window);
    if (!previewPdfPath.isEmpty()) {
        QString error;
        if (!writeReportPdf(document, previewPdfPath, &error))
            m_calls.append({QStringLiteral("error"), QStringLiteral("Erro"), error, {}});
    }
}

} // namespace platform
