// The data view's copy and print buttons.
#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

#include "chart/Printer.h"
#include "dataview/DataViewDlg.h"

namespace dataview {

// Walks GetNextItem from -1, so the rows arrive in list order. The return value is the list's
// total row count, not the number selected.
int CDataViewDlg::GetSelectedRows(std::vector<int>& rows) const {
    rows.clear();
    for (int row = m_listReadings.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listReadings.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return m_listReadings.GetItemCount();
}

BOOL CDataViewDlg::CopySelectedRows() {
    std::vector<int> selected;
    GetSelectedRows(selected);
    // With no selection nothing is copied, and the clipboard keeps its previous content.
    if (selected.empty())
        return FALSE;
    CListCtrl& list = m_listReadings;
    // The column count comes from the list header, so each copied row holds the text of every
    // header column, in column order.
    const int columns = list.GetHeaderCtrl()->GetItemCount();
    std::vector<std::vector<std::string>> rows;
    for (int row : selected) {
        std::vector<std::string> cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(list.GetItemText(row, c));
        rows.push_back(std::move(cells));
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard the gathered rows are dropped and FALSE is returned.
    if (!clipboard)
        return FALSE;
    clipboard->setText(QString::fromStdString(dataview::RowsAsText(rows)));
    return TRUE;
}

void CDataViewDlg::OnBnClickedBtnCopyIdRecords() {
    // The result is ignored, so an empty selection gives the user no feedback.
    CopySelectedRows();
}

void CDataViewDlg::OnBnClickedBtnCopyGraph() {
    m_chart.Chart().CopyToClipboard();
}

void CDataViewDlg::OnBnClickedBtnPrintGraph() {
    m_chart.Chart().PrintChart();
}

void CDataViewDlg::OnBnClickedBtnPrint() {
    dataview::PrintWindowContents(this);
}

int PrintWindowContents(CWnd* window) {
    // A null or destroyed window returns 0 before anything is captured.
    if (!window || !window->IsWindow())
        return 0;
    // The client area: a window manager's frame cannot be captured.
    const QImage image = window->GetSafeHwnd()->grab().toImage();
    if (image.isNull())
        return 0;
    return chart::PrintImage("Window Contents", image) ? 1 : 0;
}

} // namespace dataview
