#pragma once
// The classic linear template: one run from a start to an end value.
#include "filecreate/dialogs/ClassicFileTypeDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_LINEAR = 152;

class CFileTypeLinear : public CClassicFileTypeDialog {
  public:
    explicit CFileTypeLinear(CWnd* parent = nullptr);

    CString m_strStart, m_strEnd;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
