#pragma once
// The 2D manual template: each of two dimensions has a number of locations
// and a label per location, typed in the location-name dialog. The labels
// of one position stay within 20 characters: each dimension's label size is
// what the other dimension leaves.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr int IDD_FILETYPE_2D_MANUAL_ZENTA = 189;
constexpr int IDC_EDIT_DIM1_LOCATIONS = 1197;
constexpr int IDC_EDIT_DIM2_LOCATIONS = 1200;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES1 = 1052;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES2 = 1053;

// What the location-name dialog is given for one dimension.
struct LocationNamesRequest {
    int locations = 1;
    int labelSize = 1;
    int maxLabelSize = 1;
    int labelSizeLimit = 19;
    std::vector<std::string> labels; // the current labels, row by row
};
// Runs the location-name dialog: exactly request.locations labels when it
// ended with OK, nothing otherwise.
using LocationNamesEditor =
    std::function<std::optional<std::vector<std::string>>(const LocationNamesRequest&)>;

class CFileType2DManualZENTA : public CZodFileTypeDialog {
  public:
    explicit CFileType2DManualZENTA(CWnd* parent = nullptr);

    CComboBox m_cbPattern;
    CString m_strPattern;
    CComboBox m_cbFirstInc;
    CString m_strFirstInc;
    std::vector<std::string> m_arrDim1Labels, m_arrDim2Labels;
    int m_nDim1LongestLabel = 1, m_nDim2LongestLabel = 1;
    int m_nDim1Locations = 1, m_nDim2Locations = 1;
    // The location-name dialog, supplied by whoever opens this dialog.
    LocationNamesEditor m_editLocationNames;

    void OnBnClickedEditLocationNames1();
    void OnBnClickedEditLocationNames2();
    void UpdateLabelSizes();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
    bool HidesNotesForMagnetic() const override { return false; }

  private:
    void EditLocationNames(int& locations, int locationsId, std::vector<std::string>& labels,
                           int otherLongestLabel);
    BOOL CheckLocations(int locations, int id);
};
