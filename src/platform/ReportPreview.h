#pragma once

#include "platform/ReportDocument.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace platform {

class ReportPageView;

// The screen preview: one page at a time, opening at 100 %; zoom in and out, page width and
// whole page; page buttons with the page number; "Imprimir".
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const ReportDocument &document, QWidget *parent = nullptr);
    int currentPage() const { return m_page; }
    void showPage(int index);
    // The zoom in per cent of the page's real size (100 at the start).
    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();

private:
    void print();
    int m_zoom = 100;
    QLabel *m_zoomLabel = nullptr;
    QToolButton *m_zoomIn = nullptr, *m_zoomOut = nullptr;
    ReportDocument m_document;
    int m_page = 0;
    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace platform
