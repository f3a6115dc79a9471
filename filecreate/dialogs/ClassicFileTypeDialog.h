#pragma once
// What the classic dialogs share: the file name under the classic name
// rule, the save mode, the check of a start and end pair (1-5000 or A-ZZ,
// both numbers or both labels), start above end, and the reading count
// limit of the save mode.
#include "filecreate/ClassicTemplate.h"
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

constexpr int IDC_COMBO_SAVEMODE = 1085;

class CClassicFileTypeDialog : public CFileTypeDialog {
  public:
    CComboBox m_cbSaveMode;

  protected:
    CClassicFileTypeDialog(int templateId, CWnd* parent);
    // The file name and the save mode.
    void ExchangeCommon(CDataExchange* pDX);
    // The save-mode label and list ("THK ONLY" selected).
    void InitCommonControls();
    // Start and end each a value of the model (focus on the failing edit),
    // then of one kind (focus mismatchFocusId; 0 leaves it).
    BOOL CheckPair(const CString& start, int startId, const CString& end, int endId, int mismatchFocusId);
    // Start above end: the message, the focus on focusId (0 leaves it).
    BOOL CheckOrder(const CString& start, const CString& end, int focusId);
    // At most 5000 readings, 160 with A-scans; the message of the save mode.
    BOOL CheckCount(long long readings, const char* thkKey, int thkId, const char* ascanKey, int ascanId,
                    int focusId);
    // The number of the readings between start and end, both included.
    static long long Span(const CString& start, const CString& end);
    void FillClassicCommon(filecreate::ClassicCommon& values) const;
};
