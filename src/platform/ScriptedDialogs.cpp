/*
 * Answers dialog boxes from a queue instead of a user, and logs each one. While an object lives it
 * is registered as the program's dialogs; each box is first recorded and then, if it asks
 * something, takes the next queued answer. With the queue empty, each question falls back to a
 * fixed result, so a run does not block.
 */
#include "platform/ScriptedDialogs.h"

#include "platform/Database.h"
#include "platform/ReportRender.h"

#include <QtGlobal>

namespace platform {

// Keep one object at a time: the destructor clears the registration, even if another object has
// registered since.
ScriptedDialogs::ScriptedDialogs() { setDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { setDialogs(nullptr); }

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Call &c : m_calls)
        out << c.text;
    return out;
}

// Compares the whole text exactly. For file and folder boxes the text is the folder or path, not
// the title.
bool ScriptedDialogs::saw(const QString &text) const
{
    for (const Call &c : m_calls)
        if (c.text == text)
            return true;
    return false;
}

void ScriptedDialogs::record(const Call &call)
{
    // A box waits for the user while the write lock is held: every form test catches that here.
    if (Transaction::active())
        qFatal("ScriptedDialogs: %s box \"%s\" shown inside an open transaction", qPrintable(call.kind),
               qPrintable(call.text));
    m_calls.append(call);
}

// An invalid QVariant means that no answer was queued. Answers are used in the order of the
// questions, whatever their kind.
QVariant ScriptedDialogs::next()
{
    if (m_answers.isEmpty())
        return {};
    return m_answers.takeFirst();
}

// Without an answer the result is false, even when the default is yes; the default is only logged.
bool ScriptedDialogs::confirm(const QString &title, const QString &text, DefaultAnswer defaultAnswer)
{
    record({QStringLiteral("confirm"), title, text,
            defaultAnswer == DefaultAnswer::No ? QStringLiteral("Não") : QStringLiteral("Sim")});
    const QVariant a = next();
    return a.isValid() && a.toBool();
}

void ScriptedDialogs::message(MessageKind kind, const QString &title, const QString &text)
{
    QString k;
    switch (kind) {
    case MessageKind::Warning:
        k = QStringLiteral("warning");
        break;
    case MessageKind::Error:
        k = QStringLiteral("error");
        break;
    case MessageKind::Information:
        k = QStringLiteral("information");
        break;
    }
    record({k, title, text, {}});
}

void ScriptedDialogs::showMessage(const QString &text)
{
    record({QStringLiteral("message"), applicationTitle(), text, {}});
}

// Without an answer the initial text comes back, as if accepted unchanged. A queued empty string
// is a real answer and is returned as such.
QString ScriptedDialogs::inputBox(const QString &title, const QString &prompt, const QString &initial)
{
    record({QStringLiteral("input"), title, prompt, initial});
    const QVariant a = next();
    return a.isValid() ? a.toString() : initial;
}

// Without an answer the path is empty, as in the save and folder boxes below.
QString ScriptedDialogs::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    record({QStringLiteral("open"), title, folder, filter});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

QString ScriptedDialogs::saveFileName(const QString &title, const QString &suggestedPath, const QString &filter)
{
    record({QStringLiteral("save"), title, suggestedPath, filter});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

QString ScriptedDialogs::folderName(const QString &title, const QString &folder)
{
    record({QStringLiteral("folder"), title, folder, {}});
    const QVariant a = next();
    return a.isValid() ? a.toString() : QString();
}

// Uses up no queued answer; the result is the openWithResult set beforehand.
bool ScriptedDialogs::openWithAssociatedProgram(const QString &pathOrUrl)
{
    record({QStringLiteral("openWith"), {}, pathOrUrl, {}});
    return openWithResult;
}

void ScriptedDialogs::previewReport(const ReportDocument &document, PreviewWindow window)
{
    record({QStringLiteral("preview"), document.documentName(), document.documentName(),
            QString::number(document.pageCount())});
    // Stores a copy, since the caller's document may end with the call. previews and
    // previewWindows grow together, so the same index belongs to one preview.
    previews.append(document);
    previewWindows.append(window);
    // With a path set, the pages are really drawn. Each preview writes to that same path, and a
    // failure is logged as an error box instead of being thrown.
    if (!previewPdfPath.isEmpty()) {
        QString error;
        if (!writeReportPdf(document, previewPdfPath, &error))
            record({QStringLiteral("error"), QStringLiteral("Erro"), error, {}});
    }
}

} // namespace platform
