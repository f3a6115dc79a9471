#pragma once
// The "Custom Point" dialog: up to twenty custom point names. Its owner
// keeps it as a member, so the texts survive from one opening to the next,
// and reads m_arrPoints afterwards, however the dialog ended.
#include "core/CString.h"
#include "core/Collections.h"
#include "ui/Dialog.h"

namespace filecreate {

constexpr int IDD_CUSTOM_POINT = 162;
constexpr int IDC_EDIT_CUSTOM_POINT_0 = 1159; // point i is edit 1159 + i
// The headings of the two columns.
constexpr int IDC_STATIC_CUSTOM_POINT_LEFT = 1135;
constexpr int IDC_STATIC_CUSTOM_POINT_RIGHT = 1136;
constexpr int IDC_STATIC_CUSTOM_POINT_TEXT_LEFT = 1137;
constexpr int IDC_STATIC_CUSTOM_POINT_TEXT_RIGHT = 1138;

class CCustomPoint : public CDialog {
  public:
    static constexpr int kPointCount = 20;

    explicit CCustomPoint(CWnd* parent = nullptr);

    // The twenty texts of the last OK whose texts all passed the check, in
    // field order; empty until then. A refused OK leaves it as it was, so
    // the owner never gets an unchecked text.
    CStringArray m_arrPoints;
    CString m_strPoint[kPointCount]; // the edit fields

    void OnBnClickedOk();
    // The first bad text gets its warning and the focus; FALSE then.
    BOOL ValidateCustomPoints();
    BOOL IsValidCustomPointText(const CString& text) const;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The caption, the headings and OK in the language in use.
    BOOL OnInitDialog() override;
};

} // namespace filecreate
