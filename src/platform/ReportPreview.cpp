#include "platform/ReportPreview.h"

#include "platform/Dialogs.h"
#include "platform/ReportRender.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

class ReportPageView : public QWidget {
public:
    ReportPageView(const ReportDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        const double pxPerMm = logicalDpiX() / 25.4; // 100 %
        m_pxPerMm = pxPerMm;
        const QSizeF s = doc.pageSizeMm();
        setFixedSize(int(s.width() * pxPerMm) + 1, int(s.height() * pxPerMm) + 1);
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
    bar->addStretch();
    bar->addWidget(closeButton);

    m_view = new ReportPageView(m_document, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(printButton, &QPushButton::clicked, this, &ReportPreviewDialog::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_first, &QToolButton::clicked, this, [this] { showPage(0); });
    connect(m_prev, &QToolButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_last, &QToolButton::clicked, this, [this] { showPage(m_document.pageCount() - 1); });
    resize(900, 700);
    showPage(0);
}

void ReportPreviewDialog::showPage(int index)
{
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
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_document.documentName());
    printer.setFromTo(1, m_document.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, m_document.pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printReport(m_document, printer, &error))
        dialogs().message(MessageKind::Error, QStringLiteral("Erro"), error);
}

} // namespace platform
