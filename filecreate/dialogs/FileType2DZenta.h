#pragma once
// The 2D template of the newer gauges: reading IDs from a prefix, a column
// ID and a row ID, with the gauge's stepping order.
#include "filecreate/dialogs/ZodGridDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_2D_ZENTA = 159;

class CFileType2DZENTA : public CZodGridDialog {
  public:
    explicit CFileType2DZENTA(CWnd* parent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
};

} // namespace filecreate
