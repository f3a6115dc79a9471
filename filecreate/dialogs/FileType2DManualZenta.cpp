/*
 * Sets up the manual grid base for 2D: its dialog, caption key, two dimensions and the type name
 * "2D-MANUAL".
 */
#include "filecreate/dialogs/FileType2DManualZenta.h"

namespace filecreate {

CFileType2DManualZENTA::CFileType2DManualZENTA(CWnd* parent)
    : CZodManualGridDialog(
          {IDD_FILETYPE_2D_MANUAL_ZENTA, "IDD_DIALOG_FILETYPE_2D_MANUAL_ZENTA", 2, 19, "2D-MANUAL", true},
          parent) {}

} // namespace filecreate
