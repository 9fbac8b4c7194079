// Draws the program's own pictures: the main window's default background (images/fundo.png: PNG, whose
// decoder Qt always has, so a start needs no image plugin and no libjpeg)
// and the window icon (icons/quorvanta.png). Run once after changing the drawing:
//   g++ -std=c++20 -fPIC make_artwork.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_artwork
//   QT_QPA_PLATFORM=offscreen ./make_artwork ../../src/app
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

// Two mirrored curves give a shape pointed at both ends. The control points lie `width` off the
// axis but the curve reaches only three quarters of that: length 42 and width 14 give a leaf 21
// across at its middle.
static QPainterPath leaf(QPointF base, double length, double width, double angleDeg)
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(length * 0.25, -width, length * 0.75, -width, length, 0);
    p.cubicTo(length * 0.75, width, length * 0.25, width, 0, 0);
    QTransform t;
    // QTransform applies the last call first, so the leaf turns around its own base point and is
    // then moved to `base`.
    t.translate(base.x(), base.y());
    t.rotate(angleDeg);
    return t.map(p);
}

static void drawSprig(QPainter &g, QPointF base, double scale, double angle, const QColor &c)
{
    g.save();
    g.translate(base);
    g.rotate(angle);
    QPen stem(c.darker(125), 3 * scale, Qt::SolidLine, Qt::RoundCap);
    g.setPen(stem);
    QPainterPath s;
    s.moveTo(0, 0);
    // Negative y is up, so the stem grows upwards from the base before the painter's rotation
    // tilts it.
    s.quadTo(40 * scale, -120 * scale, 10 * scale, -240 * scale);
    g.drawPath(s);
    g.setPen(Qt::NoPen);
    // Dividing by 6 keeps the five pairs off both ends of the stem. Their length shrinks from 63
    // to 35 (times scale) towards the tip.
    for (int i = 1; i <= 5; ++i) {
        const double t = i / 6.0;
        const QPointF at = s.pointAtPercent(t);
        const double len = (70 - i * 7) * scale;
        QColor lc = c;
        lc.setAlphaF(0.85);
        g.setBrush(lc);
        // One leaf points up to the left, from -146 to -130 degrees, and its partner up to the
        // right, from -34 to -50, so both get steeper towards the tip.
        g.drawPath(leaf(at, len, len * 0.32, -150 + i * 4));
        g.setBrush(lc.lighter(112));
        g.drawPath(leaf(at, len, len * 0.32, -30 - i * 4));
    }
    g.restore();
}

static QImage background()
{
    // JPEG has no transparency, so the format carries no alpha. A new QImage is uninitialised, and
    // the sky gradient below covers all of it.
    QImage img(920, 540, QImage::Format_RGB32);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0, QColor(250, 252, 253));
    sky.setColorAt(1, QColor(226, 238, 236));
    g.fillRect(img.rect(), sky);

    // Soft hills in the lower part.
    const QColor greens[] = {QColor(196, 223, 206), QColor(158, 202, 176), QColor(112, 171, 140)};
    // Painted from back to front: the hills start at y 380, 425 and 470, and each darker one
    // covers the foot of the one behind.
    for (int k = 0; k < 3; ++k) {
        QPainterPath hill;
        const double y = 380 + k * 45;
        hill.moveTo(0, y);
        hill.cubicTo(img.width() * 0.3, y - 70 + k * 20, img.width() * 0.6, y + 40, img.width(), y - 40 + k * 15);
        hill.lineTo(img.width(), img.height());
        hill.lineTo(0, img.height());
        hill.closeSubpath();
        g.fillPath(hill, greens[k]);
    }

    // A warm sun behind the sprigs.
    QRadialGradient sun(QPointF(700, 170), 120);
    sun.setColorAt(0, QColor(255, 214, 140, 230));
    sun.setColorAt(0.7, QColor(255, 224, 170, 110));
    // Alpha 0 at the rim, with the gradient's radius equal to the circle's 120, lets the sun fade
    // out without a hard edge.
    sun.setColorAt(1, QColor(255, 240, 210, 0));
    g.setPen(Qt::NoPen);
    g.setBrush(sun);
    g.drawEllipse(QPointF(700, 170), 120, 120);

    // Drawn after the sun and hills so that the sprigs stand in front of them; scale falls from
    // left to right.
    drawSprig(g, QPointF(640, 470), 1.1, -12, QColor(64, 140, 96));
    drawSprig(g, QPointF(720, 480), 0.9, 10, QColor(86, 160, 110));
    drawSprig(g, QPointF(800, 490), 0.7, 24, QColor(52, 120, 84));

    g.setPen(QColor(34, 72, 60));
    // Where this font is not installed Qt substitutes another, and the picture comes out
    // different.
    QFont title(QStringLiteral("DejaVu Sans"), 54, QFont::Bold);
    g.setFont(title);
    g.drawText(QRectF(60, 150, 560, 90), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quorvanta"));
    QFont sub(QStringLiteral("DejaVu Sans"), 20);
    g.setFont(sub);
    g.setPen(QColor(60, 100, 88));
    g.drawText(QRectF(64, 238, 560, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Controle do Negócio"));
    g.setPen(QPen(QColor(228, 160, 64), 4, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(66, 290), QPointF(230, 290));
    return img;
}

static QImage icon()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    // Needed because the new image holds arbitrary pixels; it also leaves the corners outside the
    // rounded square transparent.
    img.fill(Qt::transparent);
    QPainter g(&img);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, QColor(74, 160, 112));
    fill.setColorAt(1, QColor(38, 110, 78));
    g.setPen(Qt::NoPen);
    g.setBrush(fill);
    g.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    g.setBrush(QColor(255, 255, 255, 235));
    // The leaf runs from (14, 50) at -45 degrees to about (43.7, 20.3). The vein below lies on the
    // same diagonal, where x + y is 64, and stops short of both ends.
    g.drawPath(leaf(QPointF(14, 50), 42, 14, -45));
    g.setPen(QPen(QColor(38, 110, 78), 2.2, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(16, 48), QPointF(42, 22));
    return img;
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const bool ok = background().save(out + QStringLiteral("/images/fundo.png"), "PNG", 0)
                    && icon().save(out + QStringLiteral("/icons/quorvanta.png"), "PNG");
    return ok ? 0 : 1;
}
