#pragma once
// The 3D and 4D manual templates of the family models: three or four
// dimensions, each increment list differing from the others.
#include "filecreate/dialogs/ZodManualGridDialog.h"

namespace filecreate {

constexpr int IDD_FILETYPE_3D_MANUAL_ZENTA = 190;
constexpr int IDD_FILETYPE_4D_MANUAL_ZENTA = 185;

class CFileType3DManualZENTA : public CZodManualGridDialog {
  public:
    explicit CFileType3DManualZENTA(CWnd* parent = nullptr);
};

class CFileType4DManualZENTA : public CZodManualGridDialog {
  public:
    explicit CFileType4DManualZENTA(CWnd* parent = nullptr);
};

} // namespace filecreate
