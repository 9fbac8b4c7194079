#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

enum class MessageKind { Warning, Error, Information };
// The button a confirmation's Enter presses. Deletions default to No: this program's users press
// Enter to move on, and one Enter must not delete a customer with every sale.
enum class DefaultAnswer { Yes, No };

class ReportDocument;
// The preview window's state when it opens: maximised (the reports' rule) or as the window
// system places it.
enum class PreviewWindow { Maximised, Normal };

// Every box, input box, file or folder dialog and "open with the associated program" goes
// through this interface, so that a test can answer and record them (ScriptedDialogs).
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Yes/No box with the question icon; true only for Yes.
    virtual bool confirm(const QString &title, const QString &text, DefaultAnswer defaultAnswer) = 0;
    bool confirm(const QString &title, const QString &text) { return confirm(title, text, DefaultAnswer::Yes); }
    // The typed message dialog (icon of its kind, OK button).
    virtual void message(MessageKind kind, const QString &title, const QString &text) = 0;
    // The plain OK box, titled with the application's title.
    virtual void showMessage(const QString &text) = 0;
    // Input box: Cancel gives back the initial text.
    virtual QString inputBox(const QString &title, const QString &prompt, const QString &initial) = 0;
    // File dialogs: an empty result means cancelled. `filter` in Qt's form ("Imagens (*.jpg *.bmp)").
    virtual QString openFileName(const QString &title, const QString &folder, const QString &filter) = 0;
    virtual QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) = 0;
    virtual QString folderName(const QString &title, const QString &folder) = 0;
    // Opens a file or a URL ("mailto:...") with its associated program; false when it could not.
    virtual bool openWithAssociatedProgram(const QString &pathOrUrl) = 0;
    // The system's default beep, sounded when a key or a paste is refused.
    virtual void beep() = 0;
    // The screen preview of a laid-out report, at 100 %, from which the user prints; returns
    // when the preview is closed.
    virtual void previewReport(const ReportDocument &document, PreviewWindow window = PreviewWindow::Maximised) = 0;
};

// The dialogs in use: the Qt implementation unless a test installed another.
Dialogs &dialogs();
// Installs `d` (not owned); nullptr returns to the Qt implementation.
void setDialogs(Dialogs *d);

// The application's title ("Controle do Negócio Quorvanta"): the main window's caption and the
// plain message box's title. It is not Qt's application display name, which Qt would append to
// every window's title.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Shows a database or platform error with its own message (the typed error dialog).
void showErrorBox(const QString &text);

} // namespace platform
