#pragma once
// The modeless "Data View" window on one data file of the host folder: the
// reading list, the chart of the selected reading, the setup list and the
// notes box, the A-scan and B-scan radios, the MIN button, the B-scan
// position bar, copy and print. Several may be open at once; each owns its
// loaded copy of its file and frees itself when its window is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "core/CString.h"
#include "dataview/Cctwx.h"
#include "dataview/DataLoggerCsvFile.h"
#include "dataview/DataViewOverlays.h"
#include "dataview/ReadingPlot.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/ScrollBar.h"
#include "widgets/ListHeaderCtrl.h"

namespace dataview {

constexpr int IDD_DATA_VIEW = 142;
constexpr int IDC_LIST_READINGS = 1037;
constexpr int IDC_CHART = 1040;
constexpr int IDC_STATIC_SETUP = 1042;
constexpr int IDC_LIST_SETUP = 1045;
constexpr int IDC_BTN_PRINT = 1047;
constexpr int IDC_BTN_PRINT_GRAPH = 1048;
constexpr int IDC_BTN_COPY_ID_RECORDS = 1049;
constexpr int IDC_RADIO_ASCAN = 1050;
constexpr int IDC_RADIO_BSCAN = 1051;
constexpr int IDC_BTN_COPY_GRAPH = 1052;
constexpr int IDC_BTN_MIN = 1054;
constexpr int IDC_STATIC_NOTES_LBL = 1068;
constexpr int IDC_EDIT_NOTES = 1162;
constexpr int IDC_SCROLLBAR_BSCAN = 1166;
constexpr int IDC_STATIC_LEGS_CAPTION = 1191;

class CDataViewDlg : public CDialog, private dataview::LegsCaption {
  public:
    explicit CDataViewDlg(CWnd* parent = nullptr);
    ~CDataViewDlg() override;

    // Opens a new window on the file (name for the captions, path for
    // reading); it lives until the user closes it. Null when it cannot be made.
    static CDataViewDlg* Open(const CString& name, const CString& path);
    // The number of data view windows open.
    static int OpenCount();
    // Destroys every open window (the program's end, while its windows still exist).
    static void CloseAll();

    void SetFile(const CString& name, const CString& path);

    // The handlers, public so the window can be driven as the user would.
    void OnNMClickReadingsList();
    void OnLvnColumnclickReadingsList(int column);
    void OnHScroll(int request, int thumb);
    void OnBnClickedRadioAscan();
    void OnBnClickedRadioBscan();
    void OnBnClickedBtnMin();
    void OnBnClickedBtnCopyIdRecords();
    void OnBnClickedBtnCopyGraph();
    void OnBnClickedBtnPrintGraph();
    void OnBnClickedBtnPrint();

    int GetSelectedRows(std::vector<int>& rows) const;
    BOOL CopySelectedRows();

    CListCtrl m_listSetup;
    CListCtrl m_listReadings;
    CCTWX m_chart;
    CScrollBar m_scrollBScan;
    widgets::CListHeaderCtrl m_header;

    CString m_strFileName;
    CString m_strFilePath;
    const dataview::DataLoggerCsvFile& File() const { return *m_file; }

    int m_nReadingsSortColumn = 0;
    BOOL m_bReadingsSortAscending = FALSE;

    // The selected reading and what the plot draws.
    dataview::SelectedReading m_selected;
    dataview::SetupValues m_setup;
    int m_nSelectedRow = 0;
    int m_nPlotRow = 0;
    int m_nSelSegmentStart = 0;
    int m_nSelectedBScanBlock = -1;
    int m_nFirstMinRow = -1;
    dataview::PlotViewState m_view;

    // The B-scan view and the overlays; null puts back the window's own.
    void SetOverlays(dataview::PlotOverlays* overlays) { m_overlays = overlays ? overlays : &m_ownOverlays; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { DestroyWindow(); }
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override;

  private:
    int LoadFile();
    void SetControlTexts();
    void SetReadingsColumns();
    void SetSetupColumns();
    void FillReadingsList();
    void StyleLegsCaption();
    // The selection handlers' common steps for list row r.
    void SelectRow(int row);
    void ShowSetup(const std::string& setupCell);
    void FillSetupList(const std::string& setupCell);
    void ShowNotes(const std::string& noteCell);
    void PlotReading();
    int FileRowOf(int listRow) const;
    // The text of a reading-list cell, as the list asks for it.
    std::string ReadingCellText(int listRow, int column) const;
    int SelectionMark() const;

    void Show(const std::string& text) override;
    void Hide() override;

    std::unique_ptr<dataview::DataLoggerCsvFile> m_file;
    dataview::DataViewOverlays m_ownOverlays;
    dataview::PlotOverlays* m_overlays = &m_ownOverlays;
};

// Prints the window's client area as "Window Contents" on one page, scaled to
// fit it with the window's shape kept (landscape when wider than tall), where
// the print dialog says: 0 when there is no window, the dialog was cancelled
// or printing failed.
int PrintWindowContents(CWnd* window);

} // namespace dataview
