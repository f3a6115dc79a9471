/*
 * Fixes the parameters of the two manual grid dialogs and leaves all behaviour to
 * CZodManualGridDialog. Each dialog passes its layout ID and key, its dimension count (3 or 4), a
 * limit of 18 or 17, its type word and false.
 */
#include "filecreate/dialogs/FileTypeManualGridZenta.h"

namespace filecreate {

CFileType3DManualZENTA::CFileType3DManualZENTA(CWnd* parent)
    : CZodManualGridDialog(
          {IDD_FILETYPE_3D_MANUAL_ZENTA, "IDD_DIALOG_FILETYPE_3D_MANUAL_ZENTA", 3, 18, "3D-MANUAL", false},
          parent) {}

CFileType4DManualZENTA::CFileType4DManualZENTA(CWnd* parent)
    : CZodManualGridDialog(
          {IDD_FILETYPE_4D_MANUAL_ZENTA, "IDD_DIALOG_FILETYPE_4D_MANUAL_ZENTA", 4, 17, "4D-MANUAL", false},
          parent) {}

} // namespace filecreate
