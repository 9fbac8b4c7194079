#pragma once

#include <QClipboard>
#include <QObject>
#include <QPointer>

class QLineEdit;

namespace platform {

// A key filter: gets a typed character by reference and lets it through, changes it, or
// swallows it (sets it to QChar(), after a beep). SoNumeros and SoValores are ones.
using CharFilter = void (*)(QChar &);

// Applies a key filter to a line edit. Typed characters go through the filter one by one, as
// key presses do. Text that reaches the edit by other ways (paste by key or context menu,
// middle click, drag and drop, input method) goes in only when the filter lets each of its
// characters through, changed as typing would change them ("." becoming "," for SoValores);
// otherwise none of it goes in, with one beep. A trailing line break (as a copied spreadsheet
// cell carries) is dropped from pasted text.
class KeyFilter final : public QObject {
    Q_OBJECT
public:
    // Installs `filter` on `edit`, which owns the result.
    static KeyFilter *install(QLineEdit *edit, CharFilter filter);

    // `text` as the filter lets it through, or a null QString when it refuses a character
    // (beeping once).
    QString filterText(const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFilter(QLineEdit *edit, CharFilter filter);
    bool filterKey(QEvent *event);
    void paste(QClipboard::Mode mode);
    void showContextMenu(const QPoint &globalPos);

    QPointer<QLineEdit> m_edit;
    CharFilter m_filter;
};

} // namespace platform
