#include "filecreate/dialogs/FileType2DManualZenta.h"

#include "app/core/LumaqApp.h"
#include "filecreate/ZodTemplate.h"

#include <algorithm>

namespace {

constexpr int kPositionLabelLength = 20;
constexpr int kLabelSizeLimit = 19;

int LongestLabel(const std::vector<std::string>& labels) {
    std::size_t longest = 0;
    for (const auto& label : labels)
        longest = std::max(longest, label.size());
    return longest == 0 ? 1 : int(std::min<std::size_t>(longest, kPositionLabelLength));
}

int NonEmptyCount(const std::vector<std::string>& labels) {
    return int(std::count_if(labels.begin(), labels.end(), [](const std::string& l) { return !l.empty(); }));
}

} // namespace

CFileType2DManualZENTA::CFileType2DManualZENTA(CWnd* parent)
    : CZodFileTypeDialog(IDD_FILETYPE_2D_MANUAL_ZENTA, parent) {
    MapCommand(IDC_BTN_EDIT_LOCATION_NAMES1, BN_CLICKED, [this] { OnBnClickedEditLocationNames1(); });
    MapCommand(IDC_BTN_EDIT_LOCATION_NAMES2, BN_CLICKED, [this] { OnBnClickedEditLocationNames2(); });
}

void CFileType2DManualZENTA::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    DDX_Control(pDX, 1128, m_cbPattern);
    DDX_CBString(pDX, 1128, m_strPattern);
    ExchangeDescription(pDX);
    DDX_Control(pDX, 1112, m_cbFirstInc);
    DDX_CBString(pDX, 1112, m_strFirstInc);
    ExchangeNotesFile(pDX);
    DDX_Text(pDX, IDC_EDIT_DIM1_LOCATIONS, m_nDim1Locations);
    DDX_Text(pDX, IDC_EDIT_DIM2_LOCATIONS, m_nDim2Locations);
}

void CFileType2DManualZENTA::InitDialogControls() {
    SetTexts(UiGroup::ManualFiles, {{0, "IDD_DIALOG_FILETYPE_2D_MANUAL_ZENTA"},
                                    {1195, "IDC_STATIC_DIMENSION1"},
                                    {1196, "IDC_STATIC_NUMBER_OF_LOCATIONS"},
                                    {IDC_BTN_EDIT_LOCATION_NAMES1, "IDC_BTN_EDIT_LOCATION_NAMES"},
                                    {1198, "IDC_STATIC_DIMENSION2"},
                                    {1199, "IDC_STATIC_NUMBER_OF_LOCATIONS"},
                                    {IDC_BTN_EDIT_LOCATION_NAMES2, "IDC_BTN_EDIT_LOCATION_NAMES"}});
    SetTexts(UiGroup::FileCreate, {{1098, "IDC_STATIC_1ST_INC"}, {1127, "IDC_STATIC_PATTERN"}});
    FillList(m_cbPattern, {"STANDARD", "REVERSE", "ZIGZAG", "REVERSE ZIGZAG"}, 0);
    FillList(m_cbFirstInc, {"Dimension 1", "Dimension 2"}, 1);
    m_nDim1LongestLabel = 1;
    m_nDim2LongestLabel = 1;
}

void CFileType2DManualZENTA::UpdateLabelSizes() {
    m_nDim1LongestLabel = LongestLabel(m_arrDim1Labels);
    m_nDim2LongestLabel = LongestLabel(m_arrDim2Labels);
}

void CFileType2DManualZENTA::OnBnClickedEditLocationNames1() {
    if (!UpdateData(TRUE))
        return;
    UpdateLabelSizes();
    EditLocationNames(m_nDim1Locations, IDC_EDIT_DIM1_LOCATIONS, m_arrDim1Labels, m_nDim2LongestLabel);
}

void CFileType2DManualZENTA::OnBnClickedEditLocationNames2() {
    if (!UpdateData(TRUE))
        return;
    UpdateLabelSizes();
    EditLocationNames(m_nDim2Locations, IDC_EDIT_DIM2_LOCATIONS, m_arrDim2Labels, m_nDim1LongestLabel);
}

void CFileType2DManualZENTA::EditLocationNames(int& locations, int locationsId,
                                               std::vector<std::string>& labels, int otherLongestLabel) {
    if (!CheckLocations(locations, locationsId) || !m_editLocationNames)
        return;
    LocationNamesRequest request;
    request.locations = locations;
    request.labelSize = request.maxLabelSize = kPositionLabelLength - otherLongestLabel;
    request.labelSizeLimit = kLabelSizeLimit;
    request.labels = labels;
    auto edited = m_editLocationNames(request);
    if (!edited)
        return;
    edited->resize(std::size_t(locations));
    labels = std::move(*edited);
}

BOOL CFileType2DManualZENTA::CheckLocations(int locations, int id) {
    if (locations >= 1 && locations <= 100)
        return TRUE;
    return RefuseMessage("IDS_MSG_NUM_LOCATIONS_ERROR", IDS_MSG_NUM_LOCATIONS_ERROR, MB_ICONWARNING, id);
}

BOOL CFileType2DManualZENTA::ValidateInput() {
    if (!ValidateDescription() || !CheckLocations(m_nDim1Locations, IDC_EDIT_DIM1_LOCATIONS) ||
        !CheckLocations(m_nDim2Locations, IDC_EDIT_DIM2_LOCATIONS))
        return FALSE;
    if (NonEmptyCount(m_arrDim1Labels) != m_nDim1Locations)
        return RefuseMessage("IDS_MSG_LOCATIONS_COUNT_ERROR", IDS_MSG_LOCATIONS_COUNT_ERROR, MB_ICONWARNING,
                             IDC_EDIT_DIM1_LOCATIONS);
    if (NonEmptyCount(m_arrDim2Labels) != m_nDim2Locations)
        return RefuseMessage("IDS_MSG_LOCATIONS_COUNT_ERROR", IDS_MSG_LOCATIONS_COUNT_ERROR, MB_ICONWARNING,
                             IDC_EDIT_DIM2_LOCATIONS);
    return TRUE;
}

BOOL CFileType2DManualZENTA::CreateDataFile() {
    filecreate::ZodManualGridValues v;
    FillZodCommon(v);
    v.labels = {m_arrDim1Labels, m_arrDim2Labels};
    v.locations = {m_nDim1Locations, m_nDim2Locations};
    v.increments = {m_strFirstInc};
    v.pattern = m_strPattern;
    m_strFileName.MakeUpper();
    const filecreate::WriteOutcome outcome = filecreate::WriteZodManualGrid(WriteContext(), v);
    if (outcome.result == filecreate::WriteResult::Written)
        m_strType = "2D-MANUAL";
    // Unlike the other 2D dialogs it stays open after a declined overwrite
    // or a failed open, with every label kept.
    return FinishWrite(outcome, true);
}
