#pragma once
// The 2D manual template of the family models: two dimensions, one
// increment list; it stays open after a declined overwrite.
#include "filecreate/dialogs/ZodManualGridDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_2D_MANUAL_ZENTA = 189;

class CFileType2DManualZENTA : public CZodManualGridDialog {
  public:
    explicit CFileType2DManualZENTA(CWnd* parent = nullptr);
};

} // namespace filecreate
