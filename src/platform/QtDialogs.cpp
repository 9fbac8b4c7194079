/*
 * Shows the program's dialogs with Qt widgets and decides which Dialogs object the rest of the
 * program talks to. Callers go through dialogs(), which gives the object set by setDialogs or else
 * the one built here. Each dialog is modal over the window active at that moment, and its call
 * returns once the user has closed it.
 */
#include "platform/QtDialogs.h"

#include "platform/ErrorText.h"
#include "platform/ReportPreview.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace platform {

namespace {

// Null when no window of the program is active; the dialog then opens without a parent.
QWidget *parentWidget() { return QApplication::activeWindow(); }

// Built at the first call, so nothing is constructed while g_current stays set.
QtDialogs &qtDialogs()
{
    static QtDialogs d;
    return d;
}

Dialogs *g_current = nullptr;

} // namespace

bool QtDialogs::confirm(const QString &title, const QString &text, DefaultAnswer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parentWidget());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    box.setDefaultButton(defaultAnswer == DefaultAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    // Closing the box without choosing Sim counts as a no, whatever the default button is.
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::message(MessageKind kind, const QString &title, const QString &text)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString caption = title;
    // The kind picks the icon, and a caption only when the title is empty: an empty title with
    // Warning gives "Aviso", while a given title is kept.
    switch (kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        if (caption.isEmpty())
            caption = QStringLiteral("Aviso");
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        if (caption.isEmpty())
            caption = QStringLiteral("Erro");
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        if (caption.isEmpty())
            caption = QStringLiteral("Informação");
        break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parentWidget());
    box.exec();
}

void QtDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parentWidget());
    box.exec();
}

QString QtDialogs::inputBox(const QString &title, const QString &prompt, const QString &initial)
{
    QInputDialog box(parentWidget());
    box.setWindowTitle(title);
    box.setLabelText(prompt);
    box.setTextValue(initial);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancelar"));
    // Cancelling gives back the initial text, so a caller cannot tell it from an OK on unchanged
    // text.
    return box.exec() == QDialog::Accepted ? box.textValue() : initial;
}

QString QtDialogs::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentWidget(), title, folder, filter);
}

QString QtDialogs::saveFileName(const QString &title, const QString &suggestedPath, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentWidget(), title, suggestedPath, filter);
}

QString QtDialogs::folderName(const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parentWidget(), title, folder);
}

bool QtDialogs::openWithAssociatedProgram(const QString &pathOrUrl)
{
    QUrl url(pathOrUrl);
    if (url.scheme().size() <= 1) // a plain path, or a Windows drive letter
        url = QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

void QtDialogs::beep() { QApplication::beep(); }

namespace {
QString g_applicationTitle;
}

QString applicationTitle()
{
    // An empty title counts as unset, so setting one brings back Qt's application name.
    return g_applicationTitle.isEmpty() ? QCoreApplication::applicationName() : g_applicationTitle;
}

void setApplicationTitle(const QString &title) { g_applicationTitle = title; }

void QtDialogs::previewReport(const ReportDocument &document, PreviewWindow window)
{
    ReportPreviewDialog preview(document, parentWidget());
    // Adds the maximised flag to the state the window already has, before exec() shows it.
    if (window == PreviewWindow::Maximised)
        preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}

Dialogs &dialogs() { return g_current ? *g_current : static_cast<Dialogs &>(qtDialogs()); }

// The pointer is only borrowed: the caller keeps the object alive while it is set, and passes null
// to return to the Qt dialogs.
void setDialogs(Dialogs *d) { g_current = d; }

// The last net for an English message of the database or the file system that a caller passed
// on as it came.
void showErrorBox(const QString &text)
{
    // Goes through dialogs(), so an object set by setDialogs receives the errors too.
    dialogs().message(MessageKind::Error, QStringLiteral("Erro"), inPortuguese(text));
}

} // namespace platform
