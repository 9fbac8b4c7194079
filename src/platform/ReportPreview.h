#pragma once

#include "platform/ReportDocument.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace platform {

class ReportPageView;

// The screen preview: one page at a time at 100 %, page buttons and "Imprimir".
class ReportPreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreviewDialog(const ReportDocument &document, QWidget *parent = nullptr);
    int currentPage() const { return m_page; }
    void showPage(int index);

private:
    void print();
    ReportDocument m_document;
    int m_page = 0;
    ReportPageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_pageLabel = nullptr;
    QToolButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace platform
