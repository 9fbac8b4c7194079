/*
 * Turns picture files into the bytes kept in a database column and shows such bytes in a label. A
 * chosen file goes through choosePictureInto to pictureFromFile, which checks and decodes it, then
 * encodePicture makes the JPEG that PictureBox::setData takes. The box keeps both the bytes and
 * the decoded image, and draws from the image again at each resize.
 */
#include "platform/Picture.h"

#include "platform/Dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

QByteArray encodePicture(const QImage &image)
{
    if (image.isNull())
        return {};
    QImage img = image;
    // Only shrinks: 4000x3000 becomes 1600x1200, while 800x600 keeps its size.
    if (img.width() > MaxPictureSide || img.height() > MaxPictureSide)
        img = img.scaled(MaxPictureSide, MaxPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (img.hasAlphaChannel()) {
        // JPEG has no alpha channel, so the transparent parts need a background of their own
        // before saving.
        QImage flat(img.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, img);
        p.end();
        img = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 90);
    return bytes;
}

StoredPicture pictureFromFile(const QString &path)
{
    StoredPicture result;
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        result.error = QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(path));
        return result;
    }
    // A file of exactly 50 MB still passes. The size comes from the file system, so nothing is
    // decoded for a refused file.
    if (info.size() > MaxPictureFileBytes) {
        result.error = QStringLiteral("O arquivo %1 é grande demais para uma figura (mais de %2 MB).")
                           .arg(info.fileName())
                           .arg(MaxPictureFileBytes / (1024 * 1024));
        return result;
    }
    QImageReader reader(path);
    // The bytes decide the format, so a PNG named .jpg still opens.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true); // phone photos carry their rotation in the EXIF data
    // Decode only what is needed for the stored size.
    const QSize size = reader.size();
    // This size is the one before the EXIF rotation, but the limit is the same for both sides:
    // 4000x3000 decodes as 1600x1200 and may then turn into 1200x1600. A format without scaled
    // reading comes out full size, and encodePicture shrinks it.
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        && reader.supportsOption(QImageIOHandler::ScaledSize))
        reader.setScaledSize(size.scaled(MaxPictureSide, MaxPictureSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) {
        result.error = QStringLiteral("O arquivo %1 não é uma figura que o programa saiba ler.").arg(info.fileName());
        return result;
    }
    result.data = encodePicture(image);
    return result;
}

QImage pictureFromValue(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty())
        return {};
    return QImage::fromData(bytes);
}

bool choosePictureInto(PictureBox *box, const QString &folder)
{
    const QString file =
        dialogs().openFileName(QStringLiteral("Abrir figura"), folder,
                               QStringLiteral("Figuras (*.jpg *.jpeg *.png *.bmp *.gif);;Todos os arquivos (*)"));
    if (file.isEmpty())
        return false;
    const StoredPicture picture = pictureFromFile(file);
    if (!picture.ok()) {
        showErrorBox(picture.error);
        return false;
    }
    box->setData(picture.data);
    return true;
}

PictureBox::PictureBox(Mode mode, QWidget *parent) : QLabel(parent), m_mode(mode)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
    // The pixmap would otherwise give the label its size hint, and each render could make the
    // layout resize the box again.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PictureBox::setData(const QByteArray &data)
{
    // The bytes are kept even when they do not decode, so data() returns them unchanged and
    // isEmpty() is false while nothing is drawn.
    m_data = data;
    m_image = data.isEmpty() ? QImage() : QImage::fromData(data);
    render();
}

void PictureBox::render()
{
    if (m_image.isNull()) {
        clear();
        return;
    }
    const QSize target = contentsRect().size();
    // With no room to draw in, the picture waits for the next resizeEvent.
    if (target.isEmpty())
        return;
    const Qt::AspectRatioMode aspect = m_mode == Mode::Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio;
    // Scaling starts from m_image, not from the pixmap shown, so repeated resizing loses no
    // detail.
    setPixmap(QPixmap::fromImage(m_image.scaled(target, aspect, Qt::SmoothTransformation)));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    render();
}

} // namespace platform
