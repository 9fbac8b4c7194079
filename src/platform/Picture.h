#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QString>
#include <QVariant>

namespace platform {

// Pictures kept in database columns (a customer's before/after pictures, a product's picture).
//
// Stored format: JPEG, quality 90, the longer side at most MaxPictureSide pixels (a picture with
// transparency is laid on white). A phone photo then takes some hundred kilobytes instead of the
// tens of megabytes of a bitmap. Reading accepts whatever Qt decodes (JPEG, PNG, BMP, GIF), so
// columns written in another format still show.
inline constexpr int MaxPictureSide = 1600;
// Files above this size are refused before they are read.
inline constexpr qint64 MaxPictureFileBytes = 50LL * 1024 * 1024;

struct StoredPicture {
    QByteArray data; // the column's bytes; empty when the file was refused
    QString error;   // why, in Portuguese
    bool ok() const { return error.isEmpty(); }
};

// Reads a picture file straight into the stored format (never through the clipboard).
StoredPicture pictureFromFile(const QString &path);
QByteArray encodePicture(const QImage &image);
// A column's value as a picture; a null image for NULL, empty or undecodable bytes.
QImage pictureFromValue(const QVariant &value);

// The open-picture dialog (starting in `folder`); the chosen file goes straight into the box. A
// file that is not a picture, or too large, shows the error box and leaves the box as it was.
// False when cancelled or refused.
class PictureBox;
bool choosePictureInto(PictureBox *box, const QString &folder);

// Shows a stored picture: FitKeepingProportions (scaled to fit, proportions kept) or Stretch (to
// the control's size). Double click and the Delete key are signalled; the control holds the
// column's bytes as they will be written.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    enum class Mode { FitKeepingProportions, Stretch };
    explicit PictureBox(Mode mode, QWidget *parent = nullptr);

    void setData(const QByteArray &data);
    QByteArray data() const { return m_data; }
    bool isEmpty() const { return m_data.isEmpty(); }
    void clearPicture() { setData({}); }

signals:
    void doubleClicked();
    void deletePressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    Mode m_mode;
    QByteArray m_data;
    QImage m_image;
};

} // namespace platform
