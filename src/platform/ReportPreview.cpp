/*
 * Shows a laid-out report on screen one page at a time, inside a scroll area, with a bar for
 * paging, zooming and printing. Page changes go through showPage and zoom changes through
 * setZoomPercent; each clamps its value, stores it, hands it to the page view and refreshes the
 * label and buttons that depend on it. The view holds only a page index and a scale, and redraws
 * from the document on each paint. The fit commands work out a percentage from the free room and
 * pass it on the same way.
 */
#include "platform/ReportPreview.h"

#include "platform/Dialogs.h"
#include "platform/ReportRender.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

// Draws one page at the current scale. It does no range checks of its own: the dialog clamps both
// page index and zoom before passing them in.
class ReportPageView : public QWidget {
public:
    ReportPageView(const ReportDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
    {
        // Qt skips erasing the background with this attribute, so paintEvent must cover the whole
        // widget itself; its fillRect does that.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setZoom(100);
    }
    // The page's size on screen at 100 %, in pixels.
    QSizeF fullSize() const { return m_doc.pageSizeMm() * (logicalDpiX() / 25.4); }
    void setZoom(int percent)
    {
        // One inch is 25.4 mm, so at 96 dpi and 100 % this gives about 3.78 pixels per mm, and
        // half that at 50 %.
        m_pxPerMm = logicalDpiX() / 25.4 * percent / 100.0;
        const QSizeF s = m_doc.pageSizeMm();
        // The cast drops the fraction, and the extra pixel makes room for it: a 210 mm width at 96
        // dpi is 793.7 pixels and becomes 794.
        setFixedSize(int(s.width() * m_pxPerMm) + 1, int(s.height() * m_pxPerMm) + 1);
        update();
    }
    void setPage(int index)
    {
        m_index = index;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        drawReportPage(p, m_doc.page(m_index), m_pxPerMm);
    }

private:
    ReportDocument m_doc; // shares the laid-out pages with the dialog
    int m_index = 0;
    double m_pxPerMm = 1;
};

ReportPreviewDialog::ReportPreviewDialog(const ReportDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    setWindowTitle(document.documentName());
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    auto *printButton = new QPushButton(QStringLiteral("&Imprimir"), this);
    printButton->setObjectName(QStringLiteral("BuImprimir"));
    auto makeButton = [this](const QString &text, const QString &name) {
        auto *b = new QToolButton(this);
        b->setText(text);
        b->setObjectName(name);
        return b;
    };
    m_first = makeButton(QStringLiteral("|<"), QStringLiteral("BuPrimeira"));
    m_prev = makeButton(QStringLiteral("<"), QStringLiteral("BuAnterior"));
    m_next = makeButton(QStringLiteral(">"), QStringLiteral("BuProxima"));
    m_last = makeButton(QStringLiteral(">|"), QStringLiteral("BuUltima"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LbPagina"));
    m_zoomOut = makeButton(QStringLiteral("−"), QStringLiteral("BuZoomMenos"));
    m_zoomOut->setToolTip(QStringLiteral("Diminuir o zoom"));
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("LbZoom"));
    // Reserves room for the widest text the label can show, so the buttons beside it keep their
    // place as the zoom changes.
    m_zoomLabel->setMinimumWidth(m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("400 %")) + 8);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    m_zoomIn = makeButton(QStringLiteral("+"), QStringLiteral("BuZoomMais"));
    m_zoomIn->setToolTip(QStringLiteral("Aumentar o zoom"));
    auto *zoom100 = makeButton(QStringLiteral("100 %"), QStringLiteral("BuZoom100"));
    zoom100->setToolTip(QStringLiteral("Tamanho real"));
    auto *width = makeButton(QStringLiteral("Largura da página"), QStringLiteral("BuLarguraPagina"));
    auto *whole = makeButton(QStringLiteral("Página inteira"), QStringLiteral("BuPaginaInteira"));
    auto *closeButton = new QPushButton(QStringLiteral("&Fechar"), this);
    closeButton->setObjectName(QStringLiteral("BuFechar"));

    auto *bar = new QHBoxLayout;
    bar->addWidget(printButton);
    bar->addSpacing(12);
    bar->addWidget(m_first);
    bar->addWidget(m_prev);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomOut);
    bar->addWidget(m_zoomLabel);
    bar->addWidget(m_zoomIn);
    bar->addWidget(zoom100);
    bar->addWidget(width);
    bar->addWidget(whole);
    bar->addStretch();
    bar->addWidget(closeButton);

    m_view = new ReportPageView(m_document, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The scroll area takes ownership of the view here, replacing the parent given at
    // construction.
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(printButton, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    // Stepping past either end is harmless, since showPage clamps the index.
    connect(m_prev, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    connect(m_zoomIn, &QToolButton::clicked, this, &ReportPreviewDialog::zoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &ReportPreviewDialog::zoomOut);
    connect(zoom100, &QToolButton::clicked, this, [this] { setZoomPercent(100); });
    connect(width, &QToolButton::clicked, this, &ReportPreviewDialog::fitWidth);
    connect(whole, &QToolButton::clicked, this, &ReportPreviewDialog::fitPage);
    resize(900, 700);
    // These two calls fill the labels and set the enabled state of the buttons, so they must come
    // after the view, labels and buttons exist.
    showPage(0);
    setZoomPercent(100);
}

namespace {
// Must stay in ascending order, as zoomIn takes the first larger step and zoomOut the last smaller
// one. The last step equals kZoomMax, so zoomIn can reach the upper limit.
constexpr int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int kZoomMin = 10;
constexpr int kZoomMax = 400;
} // namespace

void ReportPreviewDialog::setZoomPercent(int percent)
{
    // Fit results may fall outside the range or between the steps; 500 becomes 400, while 57 is
    // kept as it is.
    m_zoom = std::clamp(percent, kZoomMin, kZoomMax);
    m_view->setZoom(m_zoom);
    m_zoomLabel->setText(QStringLiteral("%1 %").arg(m_zoom));
    m_zoomOut->setEnabled(m_zoom > kZoomMin);
    m_zoomIn->setEnabled(m_zoom < kZoomMax);
}

void ReportPreviewDialog::zoomIn()
{
    // From 107 this goes to 125. At 400 no step is larger and the zoom stays.
    for (int step : kZoomSteps)
        if (step > m_zoom) {
            setZoomPercent(step);
            return;
        }
}

void ReportPreviewDialog::zoomOut()
{
    // Starting from the minimum covers zooms at or below the first step: 25 goes to 10, while 107
    // goes to 100.
    int below = kZoomMin;
    for (int step : kZoomSteps)
        if (step < m_zoom)
            below = step;
    setZoomPercent(below);
}

void ReportPreviewDialog::fitWidth()
{
    // The room beside the page, less a vertical scroll bar the taller page will need.
    const int room = m_scroll->viewport()->width() - m_scroll->verticalScrollBar()->sizeHint().width() - 2;
    // fullSize ignores the current zoom, so the percentage is absolute. Truncating rounds down to
    // keep the page within the room: 850 pixels for a 793.7 pixel page gives 107.
    setZoomPercent(int(100.0 * room / m_view->fullSize().width()));
}

void ReportPreviewDialog::fitPage()
{
    // maximumViewportSize is the viewport as if no scroll bars were shown, so bars visible at the
    // present zoom don't shrink the result. The 2 pixels leave space for the one setZoom adds.
    const QSize room = m_scroll->maximumViewportSize() - QSize(2, 2);
    const QSizeF page = m_view->fullSize();
    // The tighter direction decides. For 880 by 640 pixels of room and a page of 793.7 by 1122.5,
    // the ratios are 1.10 and 0.57, giving 57 %.
    setZoomPercent(int(100.0 * std::min(room.width() / page.width(), room.height() / page.height())));
}

void ReportPreviewDialog::showPage(int index)
{
    // Index counts from 0, while the label shows it from 1. The document needs at least one page,
    // because std::clamp requires a lower bound no greater than the upper.
    m_page = std::clamp(index, 0, m_document.pageCount() - 1);
    m_view->setPage(m_page);
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(m_page + 1).arg(m_document.pageCount()));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < m_document.pageCount());
    m_last->setEnabled(m_page + 1 < m_document.pageCount());
}

void ReportPreviewDialog::print()
{
    QString error;
    // The whole document is passed, so neither the page on view nor the zoom affects the print
    // call.
    if (!printReportWithDialog(m_document, this, &error))
        dialogs().message(MessageKind::Error, QStringLiteral("Erro"), error);
}

} // namespace platform
