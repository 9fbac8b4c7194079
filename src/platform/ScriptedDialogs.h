#pragma once

#include "platform/Dialogs.h"
#include "platform/ReportDocument.h"

#include <QList>
#include <QVariant>

namespace platform {

// Dialogs for tests: answers from a queue, records every call. An unanswered confirmation
// says No, an unanswered input box gives its initial text, an unanswered file dialog cancels.
// A box shown while a platform::Transaction is open ends the test program (qFatal).
class ScriptedDialogs final : public Dialogs {
public:
    struct Call {
        QString kind; // "confirm", "warning", "error", "information", "message", "input",
                      // "open", "save", "folder", "openWith", "preview"
        QString title;
        QString text;  // the text or prompt; for file dialogs the folder or suggested path
        QString extra; // input box initial text, file filter; preview: page count;
                       // confirm: the default button ("Sim" or "Não")
    };

    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // uninstalls itself

    // Answers, consumed in order by the calls that take one (confirm: bool; input and file
    // dialogs: QString).
    void answer(const QVariant &a) { m_answers.append(a); }
    void answerYes() { answer(true); }
    void answerNo() { answer(false); }

    const QList<Call> &calls() const { return m_calls; }
    QStringList texts() const;           // the text of every call, in order
    bool saw(const QString &text) const; // some call showed exactly this text
    void clear()
    {
        m_calls.clear();
        m_answers.clear();
        m_beeps = 0;
        previews.clear();
        previewWindows.clear();
    }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    bool openWithResult = true;
    // Every previewed report, in order, as its page model; with `previewPdfPath` set, each
    // preview is also written to that PDF file (the last one stays).
    QList<ReportDocument> previews;
    QList<PreviewWindow> previewWindows;
    QString previewPdfPath;

    bool confirm(const QString &title, const QString &text, DefaultAnswer defaultAnswer) override;
    using Dialogs::confirm;
    void message(MessageKind kind, const QString &title, const QString &text) override;
    void showMessage(const QString &text) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &initial) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override;
    QString folderName(const QString &title, const QString &folder) override;
    bool openWithAssociatedProgram(const QString &pathOrUrl) override;
    // Beeps are counted, not recorded as calls, so that texts() stays the boxes' texts.
    void beep() override { ++m_beeps; }
    int beeps() const { return m_beeps; }
    void previewReport(const ReportDocument &document, PreviewWindow window) override;

private:
    int m_beeps = 0;
    void record(const Call &call);
    QVariant next();
    QList<Call> m_calls;
    QList<QVariant> m_answers;
};

} // namespace platform
