/*
 * Runs the 2D dialog on the ZOD grid base. The grid and step fields are exchanged, and the grid is
 * checked before the steps. A single increment list offers ROW and COL, and WriteZod2D writes the
 * template under an upper-cased file name.
 */
#include "filecreate/dialogs/FileType2DZenta.h"

namespace filecreate {

CFileType2DZENTA::CFileType2DZENTA(CWnd* parent) : CZodGridDialog(IDD_FILETYPE_2D_ZENTA, 18, parent) {}

void CFileType2DZENTA::DoDataExchange(CDataExchange* pDX) {
    ExchangeGrid(pDX);
    ExchangeSteps(pDX);
}

void CFileType2DZENTA::InitDialogControls() {
    InitGridControls();
    FillList(m_cbFirstInc, {"ROW", "COL"}, 0);
}

BOOL CFileType2DZENTA::ValidateInput() {
    // The steps are checked only after the grid passes.
    return ValidateGrid() && ValidateSteps();
}

BOOL CFileType2DZENTA::CreateDataFile() {
    filecreate::Zod2DValues v;
    FillGridValues(v);
    m_strFileName.MakeUpper();
    return FinishWrite(filecreate::WriteZod2D(WriteContext(), v), false);
}

} // namespace filecreate
