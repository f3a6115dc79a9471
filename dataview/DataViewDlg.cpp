/*
 * The data view window: it loads one gauge data file, fills the readings and setup lists and plots
 * the reading that is selected. Open makes a view that owns itself in OpenViews until
 * PostNcDestroy drops it, and OnInitDialog loads the file, builds the columns and fills the
 * readings list. Each selection, MIN press, radio click or B-scan scroll rereads the selected
 * reading into m_selected and m_setup. PlotReading then draws from those, the plot and selected
 * rows and the B-scan table, so they must be set before it is called. The list items keep their
 * file rows, so a sorted list still maps back to the file.
 */
#include "dataview/DataViewDlg.h"

#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

#include "app/core/FileWork.h"
#include "app/core/LumaqApp.h"
#include "chart/ChartWidget.h"
#include "core/MessageBox.h"
#include "core/TextEncoding.h"
#include "datafile/DataFileGrammar.h"
#include "dataview/DataFileLoader.h"
#include "dataview/LegsCaptionStrip.h"
#include "ui/DataExchange.h"
#include "widgets/ListViewSort.h"

namespace dataview {

namespace {

// A UI text of the data view's group, looked up by its language key.
const CString& Text(const char* key) {
    return app::LumaqApp().GetUiText(app::UiGroup::DataView, key);
}

// File text as the lists show it.
std::string Shown(std::string_view text) {
    // Every cell, name, setup text and note passes through here before a list or the notes box
    // shows it.
    return platform::ToUtf8(text);
}

// Open data views own themselves: each stays here until its window is gone.
std::vector<std::unique_ptr<CDataViewDlg>>& OpenViews() {
    // Built on first use; CloseAll empties it.
    static std::vector<std::unique_ptr<CDataViewDlg>> views;
    return views;
}

// A view that is not in the list is left alone, so calling this again for the same view does
// nothing.
void ForgetView(const CDataViewDlg* view) {
    auto& views = OpenViews();
    const auto found =
        std::find_if(views.begin(), views.end(), [view](const auto& v) { return v.get() == view; });
    if (found == views.end())
        return;
    // Take it out first, so the view is gone from the list when it is destroyed.
    std::unique_ptr<CDataViewDlg> owned = std::move(*found);
    // The view is destroyed when owned leaves scope at the closing brace, after this erase.
    views.erase(found);
}

// Posted by a failed load, so it arrives once the window is shown.
constexpr unsigned WM_MINIMIZE_SHOWN_WINDOW = WM_APP + 34;

// Setup list widths in units of its client width divided by 20: with a width of 400 a unit is 20,
// the type column 180 and the value column 200.
constexpr int kSetupTypeUnits = 9;
constexpr int kSetupValueUnits = 10;
constexpr int kSetupUnitsPerWidth = 20;

} // namespace

// m_file is made here, so it is never null, not even when a load fails and leaves it empty.
CDataViewDlg::CDataViewDlg(CWnd* parent)
    : CDialog(IDD_DATA_VIEW, parent), m_file(std::make_unique<dataview::DataLoggerCsvFile>()) {
    MapCommand(IDC_LIST_READINGS, NM_CLICK, [this] { OnNMClickReadingsList(); });
    MapNotify(IDC_LIST_READINGS, LVN_GETDISPINFO,
              [this](NotifyInfo& info) { info.text = ReadingCellText(info.item, info.subItem); });
    MapNotify(IDC_LIST_READINGS, LVN_COLUMNCLICK,
              [this](NotifyInfo& info) { OnLvnColumnclickReadingsList(info.subItem); });
    MapNotify(IDC_SCROLLBAR_BSCAN, SB_NOTIFY,
              [this](NotifyInfo& info) { OnHScroll(info.scrollCode, info.scrollPos); });
    // Arrives after a failed load, once the window has been shown.
    MapMessage(WM_MINIMIZE_SHOWN_WINDOW, [this](WPARAM, LPARAM) {
        ShowWindow(SW_MINIMIZE);
        return 0;
    });
    MapCommand(IDC_RADIO_ASCAN, BN_CLICKED, [this] { OnBnClickedRadioAscan(); });
    MapCommand(IDC_RADIO_BSCAN, BN_CLICKED, [this] { OnBnClickedRadioBscan(); });
    MapCommand(IDC_BTN_MIN, BN_CLICKED, [this] { OnBnClickedBtnMin(); });
    MapCommand(IDC_BTN_COPY_ID_RECORDS, BN_CLICKED, [this] { OnBnClickedBtnCopyIdRecords(); });
    MapCommand(IDC_BTN_COPY_GRAPH, BN_CLICKED, [this] { OnBnClickedBtnCopyGraph(); });
    MapCommand(IDC_BTN_PRINT_GRAPH, BN_CLICKED, [this] { OnBnClickedBtnPrintGraph(); });
    MapCommand(IDC_BTN_PRINT, BN_CLICKED, [this] { OnBnClickedBtnPrint(); });
}

CDataViewDlg::~CDataViewDlg() = default;

// The view goes into OpenViews before Create, so it is owned while its window is made; SetFile
// comes first because OnInitDialog reads the name and path. When Create fails, ForgetView destroys
// it and the caller gets null.
CDataViewDlg* CDataViewDlg::Open(const CString& name, const CString& path) {
    auto& views = OpenViews();
    views.push_back(std::make_unique<CDataViewDlg>());
    CDataViewDlg* view = views.back().get();
    view->SetFile(name, path);
    if (!view->Create(IDD_DATA_VIEW)) {
        ForgetView(view);
        return nullptr;
    }
    return view;
}

int CDataViewDlg::OpenCount() {
    return static_cast<int>(OpenViews().size());
}

void CDataViewDlg::CloseAll() {
    // The list is moved out and then cleared, since a moved-from vector is not sure to be empty;
    // the views are destroyed when views leaves scope, after OpenViews is already empty.
    std::vector<std::unique_ptr<CDataViewDlg>> views = std::move(OpenViews());
    OpenViews().clear();
}

void CDataViewDlg::PostNcDestroy() {
    // Nothing may use this after the call.
    ForgetView(this); // deletes this
}

void CDataViewDlg::SetFile(const CString& name, const CString& path) {
    m_strFileName = name;
    m_strFilePath = path;
}

void CDataViewDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_SETUP, m_listSetup);
    DDX_Control(pDX, IDC_LIST_READINGS, m_listReadings);
    DDX_Control(pDX, IDC_CHART, m_chart);
    DDX_Control(pDX, IDC_SCROLLBAR_BSCAN, m_scrollBScan);
}

// Order matters: the load comes before the columns, which are sized from the loaded rows; the legs
// caption is styled before FillReadingsList makes the first plot.
BOOL CDataViewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Selection and plot state are reset before anything is read.
    m_selected.id.clear();
    m_nPlotRow = 0;
    SetWindowText(Text("IDD_DIALOG_TITLE_DATAVIEW") + " - " + m_strFileName);
    GetDlgItem(IDC_BTN_MIN)->ShowWindow(SW_HIDE);
    m_scrollBScan.ShowWindow(SW_HIDE);
    SetControlTexts();
    // The sort starts on column 0, descending; FillReadingsList shows its arrow for files without
    // B-scan.
    m_nReadingsSortColumn = 0;
    m_bReadingsSortAscending = FALSE;

    // On a failed load the window stays open with empty lists; returning TRUE still lets Create
    // succeed.
    if (LoadFile() == -1) {
        // A window manager keeps the normal state of a window minimised before it is shown.
        PostMessage(WM_MINIMIZE_SHOWN_WINDOW);
        return TRUE;
    }
    SetReadingsColumns();
    // m_header takes over the list's header control, through which the sort arrow is drawn.
    m_header.SubclassWindow(m_listReadings.GetHeaderCtrl()->GetSafeHwnd());
    SetSetupColumns();
    // Before the first plot, which may write the legs' caption into it.
    StyleLegsCaption();
    FillReadingsList();
    // FillReadingsList has already selected row 0; this also scrolls to it and repaints the list.
    if (m_listReadings.GetItemCount() > 0) {
        m_listReadings.SetFocus();
        m_listReadings.EnsureVisible(0, false);
        m_listReadings.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_listReadings.UpdateWindow();
    }
    return TRUE;
}

void CDataViewDlg::SetControlTexts() {
    // Each control's text, looked up by its key exactly as written.
    const std::pair<int, const char*> texts[] = {
        {IDOK, "IDC_BTN_DATAVIEW_CLOSE"},
        {IDC_STATIC_SETUP, "IDC_STATIC_SETUP"},
        {IDC_STATIC_NOTES_LBL, "IDC_STATIC_NOTES_LBL"},
        {IDC_RADIO_ASCAN, "IDC_RADIO_ASCAN"},
        {IDC_RADIO_BSCAN, "IDC_RADIO_BSCAN"},
        {IDC_BTN_MIN, "IDC_BTN_MIN"},
        {IDC_BTN_COPY_ID_RECORDS, "IDC_BTN_COPY_ID_RECORDS"},
        {IDC_BTN_COPY_GRAPH, "IDC_BTN_COPY_GRPAH"},
        {IDC_BTN_PRINT_GRAPH, "IDC_BTN_PRINT_GRAPH"},
        {IDC_BTN_PRINT, "IDC_BTN_PRINT"},
    };
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, Text(key));
}

// Gives 0 when the file is loaded, even with warnings, and -1 when RunFileWork gives false or the
// loader fails; only the loader's failure is shown here, as an error box.
int CDataViewDlg::LoadFile() {
    dataview::DataFileLoadResult result;
    // The result is filled inside the work; when RunFileWork gives false, m_file stays empty.
    if (!app::RunFileWork(m_strFilePath, [&] { result = dataview::LoadDataLoggerCsvFile(m_strFilePath); }))
        return -1;
    if (!result.Ok()) {
        const dataview::LoadMessage message = dataview::MessageOf(result.error);
        const CString text =
            app::LumaqApp().GetMessageText(CString(std::string(message.key)), message.builtinId);
        // The size reason is always passed; FailureText puts it in only for FileTooLarge.
        AfxMessageBox(dataview::FailureText(result.error, text.Str(), m_strFilePath.Str(),
                                            app::LargerThanReason(dataview::kMaxLoadedFileBytes)),
                      MB_ICONERROR);
        return -1;
    }
    *m_file = std::move(result.file);
    // Kept for the MIN button, which passes it to MinButtonTarget on each press.
    m_nFirstMinRow = m_file->firstMinRow;
    if (m_file->firstMinRow >= 0)
        GetDlgItem(IDC_BTN_MIN)->ShowWindow(SW_SHOW);
    // A B-scan file starts with the B-scan radio checked.
    if (m_file->hasBScan) {
        CheckDlgButton(IDC_RADIO_BSCAN, BST_CHECKED);
        CheckDlgButton(IDC_RADIO_ASCAN, BST_UNCHECKED);
    }
    // A template, or a file that is no data file: the lists would stay empty
    // without a word. Lines the loader could not read would be missing from
    // them without one: said in the same box, before the lists are read.
    std::string notice;
    // For example, a template with no readings gets the message, " - " and its path.
    if (m_file->readingRows.empty())
        notice = app::LumaqApp().GetMessageText("IDS_MSG_DATAVIEW_NO_READINGS",
                                                app::IDS_MSG_DATAVIEW_NO_READINGS) +
                 " - " + m_strFilePath;
    const std::string unread =
        dataview::UnreadLinesText(m_file->unreadLines, app::LumaqApp()
                                                           .GetMessageText("IDS_MSG_DATAVIEW_UNREAD_LINES",
                                                                           app::IDS_MSG_DATAVIEW_UNREAD_LINES)
                                                           .Str());
    // Both warnings go in one box, joined by a blank line.
    if (!unread.empty())
        notice += (notice.empty() ? "" : "\n\n") + unread;
    if (!notice.empty())
        AfxMessageBox(notice, MB_ICONWARNING);
    return 0;
}

void CDataViewDlg::SetReadingsColumns() {
    CRect client;
    m_listReadings.GetClientRect(&client);
    // Width in units: with a client width of 600 and 20 units per width a unit is 30 pixels, times
    // the column's ColumnWidthUnits.
    const int unit = client.Width() / dataview::kReadingColumnUnitsPerWidth;
    const datafile::CellList& names = m_file->columnNames;
    // Wide enough for its title and the first rows' cells, so no text is cut.
    const QFontMetrics metrics(m_listReadings.GetSafeHwnd()->font());
    constexpr int kMeasuredRows = 200, kPadding = 14;
    const auto textWidth = [&](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromStdString(Shown(text))) + kPadding;
    };
    // An empty name keeps its untitled column, so the cells stay under their names.
    for (std::size_t c = 0; c < names.size(); ++c) {
        // Any column may carry the sort arrow beside its title.
        const int arrow = 10 * metrics.horizontalAdvance(' ');
        int width = std::max(dataview::ColumnWidthUnits(names[c]) * unit, textWidth(names[c]) + arrow);
        // Only the first 200 rows are measured, however many the file holds; index c is in range
        // because every row is padded to the number of column names.
        for (int row = 0; row < std::min(kMeasuredRows, m_file->ReadingRowCount()); ++row)
            width = std::max(width, textWidth(m_file->readingRows[row][c]));
        m_listReadings.InsertColumn(int(c), Shown(names[c]), LVCFMT_LEFT, width);
    }
    m_listReadings.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

void CDataViewDlg::SetSetupColumns() {
    CRect client;
    m_listSetup.GetClientRect(&client);
    const int unit = client.Width() / kSetupUnitsPerWidth;
    m_listSetup.InsertColumn(0, Text("IDC_LIST_COL_SETUP_TYPE"), LVCFMT_LEFT, kSetupTypeUnits * unit);
    m_listSetup.InsertColumn(1, Text("IDC_LIST_COL_SETUP_VALUE"), LVCFMT_LEFT, kSetupValueUnits * unit);
    m_listSetup.SetExtendedStyle(LVS_EX_FULLROWSELECT);
}

// A callback list: items carry LPSTR_TEXTCALLBACK and ReadingCellText gives their text when they
// are drawn.
void CDataViewDlg::FillReadingsList() {
    const int columns = static_cast<int>(m_file->columnNames.size());
    // Redraw is off while the items go in, so the list is not painted once for each item.
    m_listReadings.SetRedraw(false);
    m_listReadings.SetItemCount(m_file->ReadingRowCount());
    // The list asks for the cells it shows (ReadingCellText): the loaded file
    // holds them already and never changes.
    for (int i = 0; i < m_file->ReadingRowCount(); ++i) {
        const int item = m_listReadings.InsertItem(i, LPSTR_TEXTCALLBACK);
        // The file row stays with its item, so a sorted list still plots its own reading.
        m_listReadings.SetItemData(item, DWORD_PTR(i));
        // Column 0 gets its callback from InsertItem; only columns from 1 on need one here.
        for (int c = 1; c < columns; ++c)
            m_listReadings.SetItemText(item, c, LPSTR_TEXTCALLBACK);
    }
    m_listReadings.SetRedraw(true);
    if (m_listReadings.GetItemCount() > 0) {
        m_listReadings.SetFocus();
        m_listReadings.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // B-scan files get no sort arrow: their column clicks are ignored.
    if (!m_file->hasBScan)
        m_header.SetSortColumn(m_nReadingsSortColumn, m_bReadingsSortAscending);
    // The click handler then selects and plots the reading at the selection mark as the first
    // plot.
    m_view.firstPlot = true;
    OnNMClickReadingsList();
}

void CDataViewDlg::StyleLegsCaption() {
    // The strip gets blank text and yellow on black colours, with its background filled, before
    // any caption is shown.
    SetDlgItemText(IDC_STATIC_LEGS_CAPTION, std::string(151, ' '));
    QWidget* strip = GetDlgItem(IDC_STATIC_LEGS_CAPTION)->GetSafeHwnd();
    QPalette palette = strip->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 0));
    palette.setColor(QPalette::Window, Qt::black);
    strip->setPalette(palette);
    strip->setAutoFillBackground(true);
    strip->update();
}

void CDataViewDlg::Show(const std::string& text) {
    // The labels stand at their leg lines on the chart as it is now laid out.
    if (auto* chart = dynamic_cast<chart::ChartWidget*>(m_chart.GetSafeHwnd()))
        dataview::FitLegsCaptionStrip(*GetDlgItem(IDC_STATIC_LEGS_CAPTION)->GetSafeHwnd(), *chart);
    SetDlgItemText(IDC_STATIC_LEGS_CAPTION, text);
    GetDlgItem(IDC_STATIC_LEGS_CAPTION)->ShowWindow(SW_SHOW);
    GetDlgItem(IDC_STATIC_LEGS_CAPTION)->Invalidate();
}

void CDataViewDlg::Hide() {
    GetDlgItem(IDC_STATIC_LEGS_CAPTION)->ShowWindow(SW_HIDE);
}

// ---- selection ----

int CDataViewDlg::SelectionMark() const {
    const int focused = m_listReadings.GetNextItem(-1, LVNI_FOCUSED);
    // The focused item, else the first selected one; -1 when there is neither.
    return focused >= 0 ? focused : m_listReadings.GetNextItem(-1, LVNI_SELECTED);
}

std::string CDataViewDlg::ReadingCellText(int listRow, int column) const {
    // A negative column, such as a click outside the cells, reads empty.
    if (column < 0)
        return {};
    return Shown(
        datafile::EntryAt(m_file->readingRows, FileRowOf(listRow))[static_cast<std::size_t>(column)]);
}

int CDataViewDlg::FileRowOf(int listRow) const {
    // A list position becomes its file row through the item data, which survives sorting; -1
    // outside the list.
    if (listRow < 0 || listRow >= m_listReadings.GetItemCount())
        return -1;
    return static_cast<int>(m_listReadings.GetItemData(listRow));
}

void CDataViewDlg::OnNMClickReadingsList() {
    // While several rows are selected, the panes and plot keep the last single selection.
    if (m_listReadings.GetSelectedCount() > 1)
        return;
    SelectRow(SelectionMark());
    UpdateData(FALSE);
}

void CDataViewDlg::SelectRow(int listRow) {
    // Both radios stay disabled unless the reading offers both views.
    GetDlgItem(IDC_RADIO_ASCAN)->EnableWindow(false);
    GetDlgItem(IDC_RADIO_BSCAN)->EnableWindow(false);
    const int fileRow = FileRowOf(listRow);
    m_selected = dataview::ReadSelectedReading(*m_file, fileRow);
    if (dataview::OffersBothViews(m_selected)) {
        GetDlgItem(IDC_RADIO_ASCAN)->EnableWindow(true);
        GetDlgItem(IDC_RADIO_BSCAN)->EnableWindow(true);
    }
    m_nSelectedRow = fileRow;
    // Each reading shows its own table, never another's.
    m_nSelectedBScanBlock = m_file->BScanTableOf(fileRow);
    // A reading whose table holds no position keeps its own cells.
    if (dataview::HasBScanPositions(*m_file, m_nSelectedBScanBlock)) {
        m_scrollBScan.ShowWindow(SW_SHOW);
        m_scrollBScan.SetScrollRange(0, dataview::BScanTableEnd(*m_file, m_nSelectedBScanBlock));
        m_scrollBScan.SetScrollPos(0);
        dataview::ReadBScanPosition(*m_file, m_nSelectedBScanBlock, 0, m_selected);
        m_nSelectedRow = 0;
    } else {
        m_scrollBScan.ShowWindow(SW_HIDE);
    }
    // The start of the segment last selected, which MinButtonTarget uses on the next MIN press.
    if (datafile::IsSegmentStart(m_selected.bScan))
        m_nSelSegmentStart = fileRow;
    m_nPlotRow = fileRow;
    // The reading's own units and mode, unless its setup names them.
    m_setup.units = m_selected.units;
    m_setup.measMode = m_selected.measMode;
    // ShowSetup comes after the reading's units and mode go into m_setup, so a setup that names
    // them replaces them, and before PlotReading, which reads m_setup.
    ShowSetup(m_selected.setupCell);
    ShowNotes(m_selected.noteCell);
    PlotReading();
}

void CDataViewDlg::OnLvnColumnclickReadingsList(int column) {
    // B-scan files keep the file's order.
    if (m_file->hasBScan)
        return;
    const dataview::SortState state =
        dataview::AfterColumnClick({m_nReadingsSortColumn, m_bReadingsSortAscending != FALSE}, column);
    m_nReadingsSortColumn = state.column;
    m_bReadingsSortAscending = state.ascending ? TRUE : FALSE;
    // The items are sorted with their item data, so each one still maps to its file row.
    widgets::CListViewSort sorter(&m_listReadings, column);
    sorter.Sort(m_bReadingsSortAscending, 2);
    m_header.SetSortColumn(column, m_bReadingsSortAscending);
}

void CDataViewDlg::OnBnClickedBtnMin() {
    const int mark = SelectionMark();
    // The target is a file row; in a sorted list its position is found by the scan below, and a
    // row not in the list does nothing.
    const int target =
        dataview::MinButtonTarget(*m_file, FileRowOf(mark), m_nFirstMinRow, m_nSelSegmentStart);
    if (target < 0)
        return;
    int targetRow = -1;
    for (int row = 0; row < m_listReadings.GetItemCount() && targetRow < 0; ++row)
        if (FileRowOf(row) == target)
            targetRow = row;
    if (targetRow < 0)
        return;
    // The old mark is cleared first, so only the target stays selected before it is read and
    // plotted.
    if (mark >= 0)
        m_listReadings.SetItemState(mark, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_listReadings.SetFocus();
    m_listReadings.EnsureVisible(targetRow, false);
    m_listReadings.SetItemState(targetRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    OnNMClickReadingsList();
    m_listReadings.UpdateWindow();
}

void CDataViewDlg::OnBnClickedRadioAscan() {
    // Each radio sets the view and plots the same reading again.
    m_view.aScanView = true;
    m_view.bScanView = false;
    PlotReading();
}

void CDataViewDlg::OnBnClickedRadioBscan() {
    m_view.aScanView = false;
    m_view.bScanView = true;
    PlotReading();
}

void CDataViewDlg::OnHScroll(int request, int thumb) {
    // The Win32 values of SB_THUMBPOSITION and SB_LEFT; any other code becomes Other.
    constexpr int kThumbPosition = 4, kLeftEnd = 6;
    dataview::ScrollRequest kind = dataview::ScrollRequest::Other;
    if (request == SB_LINEUP)
        kind = dataview::ScrollRequest::LineLeft;
    else if (request == SB_LINEDOWN)
        kind = dataview::ScrollRequest::LineRight;
    else if (request == SB_THUMBTRACK)
        kind = dataview::ScrollRequest::ThumbTrack;
    else if (request == kThumbPosition)
        kind = dataview::ScrollRequest::ThumbPosition;
    else if (request == kLeftEnd)
        kind = dataview::ScrollRequest::LeftEnd;
    const int end = dataview::BScanTableEnd(*m_file, m_nSelectedBScanBlock);
    const dataview::ScrollState state =
        dataview::AfterScroll({m_nSelectedRow, m_scrollBScan.GetScrollPos()}, kind, thumb, end);
    // A position outside 0 to the table's end leaves the plot as it is.
    if (state.position < 0 || state.position > end)
        return;
    m_nSelectedRow = state.position;
    // The reading is read again from its file row before the position is put over it, so no value
    // of the last position stays behind.
    m_selected = dataview::ReadSelectedReading(*m_file, FileRowOf(SelectionMark()));
    dataview::ReadBScanPosition(*m_file, m_nSelectedBScanBlock, state.position, m_selected);
    m_setup.units = m_selected.units;
    m_setup.measMode = m_selected.measMode;
    m_scrollBScan.SetScrollPos(state.barPos);
    PlotReading();
    UpdateData(FALSE);
}

// ---- panes and plot ----

void CDataViewDlg::ShowSetup(const std::string& setupCell) {
    // StoreSetupValues fills m_setup from the reading's setup before the list shows that setup's
    // rows.
    dataview::StoreSetupValues(*m_file, setupCell, m_setup);
    FillSetupList(setupCell);
}

void CDataViewDlg::FillSetupList(const std::string& setupCell) {
    // The list is emptied first, so a reading without a setup shows no rows.
    m_listSetup.DeleteAllItems();
    const auto rows = dataview::SetupListRows(*m_file, setupCell);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int item = m_listSetup.InsertItem(int(i), Shown(rows[i].first));
        m_listSetup.SetItemData(item, DWORD_PTR(i));
        m_listSetup.SetItemText(item, 1, Shown(rows[i].second));
    }
}

void CDataViewDlg::ShowNotes(const std::string& noteCell) {
    SetDlgItemText(IDC_EDIT_NOTES, Shown(dataview::NotesText(*m_file, noteCell)));
}

// The input points at m_file and m_setup, which last longer than this call; the plot row is a file
// row, the selected row is a table position while a B-scan table is shown.
void CDataViewDlg::PlotReading() {
    dataview::PlotInput input;
    input.file = m_file.get();
    input.fileName = m_strFileName.Str();
    input.plotRow = m_nPlotRow;
    input.selectedRow = m_nSelectedRow;
    input.bScanBlock = m_nSelectedBScanBlock;
    input.reading = m_selected;
    input.setup = &m_setup;
    dataview::ReadingPlot(m_chart.Chart(), *m_overlays, *this).Plot(input, m_view);
}

} // namespace dataview
