#pragma once
// The "Auto Labeler" dialog: fills a run of location labels from a common
// prefix, a counting value and a common suffix. The caller sets the label
// size and its number of locations, and after OK puts label j into location
// m_nStartIndex + j up to m_nEndIndex.
#include "core/CString.h"
#include "core/Collections.h"
#include "ui/Dialog.h"

namespace filecreate {

constexpr int IDD_AUTO_LABELER = 188;
constexpr int IDC_STATIC_STARTING_INDEX = 1202;
constexpr int IDC_EDIT_STARTING_INDEX = 1203;
constexpr int IDC_STATIC_ENDING_INDEX = 1204;
constexpr int IDC_EDIT_ENDING_INDEX = 1205;
constexpr int IDC_STATIC_COMMON_TEXT_PREFIX = 1206;
constexpr int IDC_EDIT_COMMON_PREFIX = 1207;
constexpr int IDC_STATIC_STARTING_NUMERIC_ALPHA = 1208;
constexpr int IDC_EDIT_STARTING_VALUE = 1209;
constexpr int IDC_STATIC_INCREMENT_NUMERIC_ALPHA_BY = 1210;
constexpr int IDC_EDIT_INCREMENT = 1211;
constexpr int IDC_STATIC_COMMON_TEXT_SUFFIX = 1212;
constexpr int IDC_EDIT_COMMON_SUFFIX = 1213;

class C4DAutoLabeler : public CDialog {
  public:
    explicit C4DAutoLabeler(CWnd* parent = nullptr);

    int m_nStartIndex = 1;
    int m_nEndIndex = 1; // the caller's number of locations before the dialog opens
    CString m_strPrefix;
    CString m_strStartValue;
    int m_nIncrement = 1;
    CString m_strSuffix;
    CStringArray m_arrLabels; // label j belongs to location m_nStartIndex + j
    int m_nMaxLabelSize = 1;
    int m_nLocations = 1;
    BOOL m_bAlphaValue = FALSE;
    int m_nGenerateStatus = 0; // -1 after the value ran out of its width

    void OnBnClickedOk();
    void GenerateLabels();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

  private:
    BOOL Refuse(const char* key, int builtInId, unsigned icon, int focusId, const CString& suffix = "");
    int ReadNumber(int id) const;
    BOOL CheckLabels();
};

} // namespace filecreate
