/*
 * Supplies icons that hold just a file path until Qt asks for their size or pixels, and the image
 * reader behind them. The engine learns the picture's natural size from its header, fits it to the
 * box asked for, then decodes at that size and keeps the pixmap in its own cache. paint() goes
 * through pixmap(), and pixmap() through actualSize(), which sets the natural size that decoding
 * is compared against.
 */
#include "platform/LazyIcon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace platform {

namespace {

// A PNG named so is read as PNG, without the plugins being asked whether they read it better.
void namedFormat(QImageReader &reader)
{
    if (reader.fileName().endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
}

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(const QString &path) : m_path(path) {}

    QIconEngine *clone() const override { return new LazyIconEngine(*this); }
    QString key() const override { return QStringLiteral("platform::LazyIcon"); }

    // The file's own size fitted into `size`, read from its header only.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // An unreadable header leaves the size invalid, so the next call tries the file again.
        if (!m_natural.isValid()) {
            QImageReader header(m_path);
            namedFormat(header);
            m_natural = header.size();
        }
        if (!m_natural.isValid() || m_natural.isEmpty())
            return {};
        // Shrinks but does not enlarge: a 64x32 picture asked for at 24x24 gives 24x12, while a
        // 16x16 one stays 16x16.
        return m_natural.width() <= size.width() && m_natural.height() <= size.height()
                   ? m_natural
                   : m_natural.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize s = actualSize(size, mode, state);
        if (s.isEmpty())
            return {};
        // Width takes the high 32 bits and height the low ones; bit 31, which a non-negative int
        // height leaves free, marks Disabled. The other modes share one entry, and the state is
        // ignored.
        const quint64 k = (quint64(s.width()) << 32) | quint64(s.height()) | (quint64(mode == QIcon::Disabled) << 31);
        if (const auto it = m_cache.constFind(k); it != m_cache.constEnd())
            return *it;
        // An invalid QSize makes readImage() skip scaling. A decode that fails is cached too, as a
        // null pixmap, and is not tried again for that key.
        QPixmap pm = QPixmap::fromImage(readImage(m_path, s != m_natural ? s : QSize()));
        if (mode == QIcon::Disabled && !pm.isNull()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pm = QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        }
        m_cache.insert(k, pm);
        return pm;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        if (pm.isNull())
            return;
        const QSize s = pm.size();
        painter->drawPixmap(QRect(rect.x() + (rect.width() - s.width()) / 2,
                                  rect.y() + (rect.height() - s.height()) / 2, s.width(), s.height()),
                            pm);
    }

    bool isNull() override { return !actualSize(QSize(1 << 14, 1 << 14), QIcon::Normal, QIcon::Off).isValid(); }

private:
    QString m_path;
    QSize m_natural;
    QHash<quint64, QPixmap> m_cache;
};

} // namespace

QImage readImage(const QString &path, const QSize &scaledTo)
{
    QImageReader reader(path);
    namedFormat(reader);
    if (scaledTo.isValid())
        reader.setScaledSize(scaledTo);
    return reader.read();
}

QIcon lazyIcon(const QString &path) { return QIcon(new LazyIconEngine(path)); }

} // namespace platform
