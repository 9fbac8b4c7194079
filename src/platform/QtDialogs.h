/*
 * Declares the Qt side of the Dialogs interface; it holds no data of its own, so a single shared
 * instance can serve every caller.
 */
#pragma once

#include "platform/Dialogs.h"

namespace platform {

// The real boxes and dialogs, on QMessageBox, QInputDialog, QFileDialog and QDesktopServices.
class QtDialogs final : public Dialogs {
public:
    // Overriding one confirm hides the base class's other overloads, which the using declaration
    // below makes callable again on this type.
    bool confirm(const QString &title, const QString &text, DefaultAnswer defaultAnswer) override;
    using Dialogs::confirm;
    void message(MessageKind kind, const QString &title, const QString &text) override;
    void showMessage(const QString &text) override;
    QString inputBox(const QString &title, const QString &prompt, const QString &initial) override;
    QString openFileName(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFileName(const QString &title, const QString &suggestedPath, const QString &filter) override;
    QString folderName(const QString &title, const QString &folder) override;
    bool openWithAssociatedProgram(const QString &pathOrUrl) override;
    void beep() override;
    void previewReport(const ReportDocument &document, PreviewWindow window) override;
};

} // namespace platform
