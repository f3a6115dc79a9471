/*
 * The dialog for the manual grid templates, where each of the layout's dimensions has a number of
 * locations and one label per location. The constructor ties each dimension's "Edit Location
 * Names" button to OnBnClickedEditLocationNames. InitDialogControls sets the texts and fills the
 * lists, and DoDataExchange moves the field values. Editing a dimension's names gives the
 * location-name editor whatever the other dimensions' longest labels leave of 20 characters.
 * ValidateInput must pass before CreateDataFile hands the labels, counts, increments and pattern
 * to WriteZodManualGrid.
 */
#include "filecreate/dialogs/ZodManualGridDialog.h"

#include "app/core/LumaqApp.h"
#include "core/Ascii.h"
#include "filecreate/ZodTemplate.h"

#include <algorithm>

namespace filecreate {

namespace {

// The characters that the labels of one position share across all dimensions. LongestLabel also
// caps a single label's length at this value.
constexpr int kPositionLabelLength = 20;
// The controls of dimension d (0 for the first) lie three ids apart.
constexpr int kDimensionGroup = 1195, kLocationsLabel = 1196, kLocationsEdit = 1197;
// The edit-names buttons have consecutive ids (1052 to 1055), so the button of dimension d is this
// id plus d.
constexpr int kEditNamesButton = IDC_BTN_EDIT_LOCATION_NAMES1;
// Indexed by increment (0 for the first). Only the first Increments() entries are used.
constexpr int kIncrementLists[] = {IDC_COMBO_FIRST_INC, IDC_COMBO_SECOND_INC, IDC_COMBO_THIRD_INC};
constexpr int kIncrementLabels[] = {IDC_STATIC_1ST_INC, IDC_STATIC_2ND_INC, IDC_STATIC_3RD_INC};
// A list entry's index is the dimension index, so entry d names dimension d.
constexpr const char* kDimensionNames[] = {"Dimension 1", "Dimension 2", "Dimension 3", "Dimension 4"};

int LocationsEdit(std::size_t dimension) {
    // Dimension 0 gives 1197 and dimension 3 gives 1206, which match IDC_EDIT_DIM1_LOCATIONS to
    // IDC_EDIT_DIM4_LOCATIONS. Refusals put the focus on this edit.
    return kLocationsEdit + 3 * int(dimension);
}

int LongestLabel(const std::vector<std::string>& labels) {
    std::size_t longest = 0;
    for (const auto& label : labels)
        longest = std::max(longest, label.size());
    // With no labels, or only empty ones, the length is 1, so a dimension never claims zero
    // characters. Labels "A" and "BCD" give 3, and a 25-character label counts as 20.
    return longest == 0 ? 1 : int(std::min<std::size_t>(longest, kPositionLabelLength));
}

int NonEmptyCount(const std::vector<std::string>& labels) {
    // Blank entries do not count, so they cannot make up the number of locations.
    return int(std::count_if(labels.begin(), labels.end(), [](const std::string& l) { return !l.empty(); }));
}

} // namespace

CZodManualGridDialog::CZodManualGridDialog(const ManualGridLayout& layout, CWnd* parent)
    : CZodFileTypeDialog(layout.templateId, parent), m_layout(layout) {
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        MapCommand(kEditNamesButton + int(d), BN_CLICKED, [this, d] { OnBnClickedEditLocationNames(d); });
}

void CZodManualGridDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    DDX_Control(pDX, IDC_COMBO_PATTERN, m_cbPattern);
    DDX_CBString(pDX, IDC_COMBO_PATTERN, m_strPattern);
    ExchangeDescription(pDX);
    // Only the lists the layout uses are exchanged. With two dimensions, the second and third
    // lists stay untouched.
    for (std::size_t i = 0; i < Increments(); ++i) {
        DDX_Control(pDX, kIncrementLists[i], m_cbInc[i]);
        DDX_CBString(pDX, kIncrementLists[i], m_strInc[i]);
    }
    ExchangeNotesFile(pDX);
    // DDX_Text into an int makes the exchange fail on text that is not a number.
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        DDX_Text(pDX, LocationsEdit(d), m_nDimLocations[d]);
}

void CZodManualGridDialog::InitDialogControls() {
    SetTexts(app::UiGroup::ManualFiles, {{0, m_layout.captionKey}});
    for (std::size_t d = 0; d < m_layout.dimensions; ++d) {
        // For d = 0 this gives "IDC_STATIC_DIMENSION1".
        const std::string group = "IDC_STATIC_DIMENSION" + std::to_string(d + 1);
        const int offset = 3 * int(d);
        SetTexts(app::UiGroup::ManualFiles, {{kDimensionGroup + offset, group.c_str()},
                                             {kLocationsLabel + offset, "IDC_STATIC_NUMBER_OF_LOCATIONS"},
                                             {kEditNamesButton + int(d), "IDC_BTN_EDIT_LOCATION_NAMES"}});
    }
    SetTexts(app::UiGroup::FileCreate,
             {{kIncrementLabels[0], "IDC_STATIC_1ST_INC"}, {IDC_STATIC_PATTERN, "IDC_STATIC_PATTERN"}});
    // The later increment labels get a text only when the layout has that many lists. The third
    // label's text comes from the ManualFiles group.
    if (Increments() > 1)
        SetTexts(app::UiGroup::FileCreate, {{kIncrementLabels[1], "IDC_STATIC_2ND_INC"}});
    if (Increments() > 2)
        SetTexts(app::UiGroup::ManualFiles, {{kIncrementLabels[2], "IDC_STATIC_3RD_INC"}});
    FillList(m_cbPattern, {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}, 0);
    // The lists offer every dimension; they start on the last dimensions, the last first.
    for (std::size_t i = 0; i < Increments(); ++i) {
        m_cbInc[i].ResetContent();
        for (std::size_t d = 0; d < m_layout.dimensions; ++d)
            m_cbInc[i].AddString(kDimensionNames[d]);
        // With three dimensions, list 0 starts on "Dimension 3" and list 1 on "Dimension 2", so
        // the defaults already differ.
        m_cbInc[i].SetCurSel(int(m_layout.dimensions - 1 - i));
    }
    // The label lengths stay at 1 until UpdateLabelSizes measures the labels.
    m_nDimLabelLength.fill(1);
}

void CZodManualGridDialog::UpdateLabelSizes() {
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        m_nDimLabelLength[d] = LongestLabel(m_arrDimLabels[d]);
}

void CZodManualGridDialog::OnBnClickedEditLocationNames(std::size_t dimension) {
    // Stops when the exchange fails, when this dimension's count is outside 1 to 100, or when the
    // opener supplied no editor.
    if (!UpdateData(TRUE) || !CheckLocations(dimension) || !m_editLocationNames)
        return;
    UpdateLabelSizes();
    // others sums the longest labels of every other dimension. With three dimensions whose others
    // are 5 and 4, the request gets 20 - 9 = 11.
    int others = 0;
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        if (d != dimension)
            others += m_nDimLabelLength[d];
    LocationNamesRequest request;
    request.locations = m_nDimLocations[dimension];
    request.labelSize = request.maxLabelSize = kPositionLabelLength - others;
    request.labelSizeLimit = m_layout.labelSizeLimit;
    request.labels = m_arrDimLabels[dimension];
    auto edited = m_editLocationNames(request);
    // An empty result means the editor was cancelled, so the stored labels stay as they were.
    if (!edited)
        return;
    // The labels now match the count. Extra labels are dropped, and missing ones become empty
    // strings, which ValidateInput later refuses.
    edited->resize(std::size_t(request.locations));
    m_arrDimLabels[dimension] = std::move(*edited);
}

BOOL CZodManualGridDialog::CheckLocations(std::size_t dimension) {
    const int locations = m_nDimLocations[dimension];
    // The range 1 to 100 includes both ends.
    if (locations >= 1 && locations <= 100)
        return TRUE;
    return RefuseMessage("IDS_MSG_NUM_LOCATIONS_ERROR", app::IDS_MSG_NUM_LOCATIONS_ERROR, MB_ICONWARNING,
                         LocationsEdit(dimension));
}

BOOL CZodManualGridDialog::IncrementsAllDiffer() {
    // IncrementsDiffer compares the first two lists. The third list is then compared with both of
    // them, ignoring case.
    if (Increments() > 1 && !IncrementsDiffer(m_strInc[0], m_strInc[1]))
        return FALSE;
    if (Increments() > 2 &&
        (ascii::EqualsNoCase(m_strInc[2], m_strInc[0]) || ascii::EqualsNoCase(m_strInc[2], m_strInc[1])))
        return RefuseMessage("IDS_MSG_FILECREATE_INC_EQUAL", app::IDS_MSG_FILECREATE_INC_EQUAL,
                             MB_ICONWARNING, 0);
    return TRUE;
}

BOOL CZodManualGridDialog::ValidateInput() {
    // Every count is checked before any labels are counted, so the label-count message only
    // appears when all counts are in range.
    if (!ValidateDescription() || !IncrementsAllDiffer())
        return FALSE;
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        if (!CheckLocations(d))
            return FALSE;
    // Three locations with the labels "A", "" and "C" count 2, so the dialog refuses.
    for (std::size_t d = 0; d < m_layout.dimensions; ++d)
        if (NonEmptyCount(m_arrDimLabels[d]) != m_nDimLocations[d])
            return RefuseMessage("IDS_MSG_LOCATIONS_COUNT_ERROR", app::IDS_MSG_LOCATIONS_COUNT_ERROR,
                                 MB_ICONWARNING, LocationsEdit(d));
    return TRUE;
}

BOOL CZodManualGridDialog::CreateDataFile() {
    filecreate::ZodManualGridValues v;
    FillZodCommon(v);
    // Only the first m_layout.dimensions entries of the fixed arrays reach the writer.
    v.labels.assign(m_arrDimLabels.begin(), m_arrDimLabels.begin() + std::ptrdiff_t(m_layout.dimensions));
    v.locations.assign(m_nDimLocations.begin(),
                       m_nDimLocations.begin() + std::ptrdiff_t(m_layout.dimensions));
    v.increments.assign(m_strInc.begin(), m_strInc.begin() + std::ptrdiff_t(Increments()));
    v.pattern = m_strPattern;
    // The member itself is upper-cased, so the dialog keeps the upper-case name after writing.
    m_strFileName.MakeUpper();
    const filecreate::WriteOutcome outcome = filecreate::WriteZodManualGrid(WriteContext(), v);
    // The Type is set only when the file was written. FinishWrite decides whether to close,
    // according to closeOnlyWhenWritten.
    if (outcome.result == filecreate::WriteResult::Written)
        m_strType = m_layout.typeCell;
    return FinishWrite(outcome, m_layout.closeOnlyWhenWritten);
}

} // namespace filecreate
