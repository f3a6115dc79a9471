#pragma once
// The manual grid templates: each of two to four dimensions has a number of
// locations and a label per location, typed in the location-name dialog.
// The labels of one position stay within 20 characters, so each dimension's
// label size is what the others leave.
#include "filecreate/dialogs/FileTypeDialog.h"
#include "filecreate/dialogs/LocationNamesEditor.h"
#include "ui/ComboBox.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace filecreate {

// Per dimension: its number-of-locations edit and its "Edit Location Names" button.
constexpr int IDC_EDIT_DIM1_LOCATIONS = 1197;
constexpr int IDC_EDIT_DIM2_LOCATIONS = 1200;
constexpr int IDC_EDIT_DIM3_LOCATIONS = 1203;
constexpr int IDC_EDIT_DIM4_LOCATIONS = 1206;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES1 = 1052;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES2 = 1053;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES3 = 1054;
constexpr int IDC_BTN_EDIT_LOCATION_NAMES4 = 1055;
constexpr int IDC_COMBO_THIRD_INC = 1114;
constexpr int IDC_STATIC_3RD_INC = 1194;

// What tells the three manual grid dialogs apart.
struct ManualGridLayout {
    int templateId;
    const char* captionKey;
    std::size_t dimensions; // 2 to 4; one increment list fewer
    int labelSizeLimit;     // the ceiling handed to the location-name dialog
    const char* typeCell;   // the Type the template gets
    // After a declined overwrite or a failed open the dialog stays open.
    bool closeOnlyWhenWritten;
};

class CZodManualGridDialog : public CZodFileTypeDialog {
  public:
    static constexpr std::size_t kMaxDimensions = 4;

    explicit CZodManualGridDialog(const ManualGridLayout& layout, CWnd* parent = nullptr);

    CComboBox m_cbPattern;
    CString m_strPattern;
    // The increment lists: first, second, third.
    std::array<CComboBox, kMaxDimensions - 1> m_cbInc;
    std::array<CString, kMaxDimensions - 1> m_strInc;
    std::array<std::vector<std::string>, kMaxDimensions> m_arrDimLabels;
    std::array<int, kMaxDimensions> m_nDimLabelLength{1, 1, 1, 1}; // longest label, at least 1
    std::array<int, kMaxDimensions> m_nDimLocations{1, 1, 1, 1};
    // The location-name dialog, supplied by whoever opens this dialog.
    LocationNamesEditor m_editLocationNames;

    // "Edit Location Names" of a dimension (0 for the first).
    void OnBnClickedEditLocationNames(std::size_t dimension);
    void UpdateLabelSizes();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
    bool HidesNotesForMagnetic() const override { return false; }

  private:
    std::size_t Increments() const { return m_layout.dimensions - 1; }
    BOOL CheckLocations(std::size_t dimension);
    BOOL IncrementsAllDiffer();

    ManualGridLayout m_layout;
};

} // namespace filecreate
