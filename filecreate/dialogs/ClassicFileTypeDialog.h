#pragma once
// What the classic dialogs share: the file name under the classic name
// rule, the save mode, the axes of the templates (a start and an end edit
// each, 1-5000 or A-ZZ, both numbers or both labels, start not above end),
// the increment lists, the reading count limit of the save mode and the
// writing of the template.
#include "filecreate/ClassicTemplate.h"
#include "filecreate/dialogs/FileTypeDialog.h"
#include "ui/ComboBox.h"

#include <initializer_list>

namespace filecreate {

constexpr int IDC_STATIC_SAVEMODE = 1084;
constexpr int IDC_COMBO_SAVEMODE = 1085;
// The range and column labels (the ZOD dialogs label their columns 1086 and 1088).
constexpr int IDC_STATIC_START = 1086;
constexpr int IDC_STATIC_END = 1088;
constexpr int IDC_STATIC_START_COL = 1090;
constexpr int IDC_STATIC_END_COL = 1092;
constexpr int IDC_EDIT_START = 1087;
constexpr int IDC_EDIT_END = 1089;
constexpr int IDC_EDIT_START_COL = 1091;
constexpr int IDC_EDIT_END_COL = 1093;
constexpr int IDC_EDIT_START_ROW = 1095;
constexpr int IDC_EDIT_END_ROW = 1097;
constexpr int IDC_EDIT_START_ELEV = 1103;
constexpr int IDC_EDIT_END_ELEV = 1105;
constexpr int IDC_EDIT_START_TUBE = 1107;
constexpr int IDC_EDIT_END_TUBE = 1109;
constexpr int IDC_COMBO_TEST_POINTS = 1111;
constexpr int IDC_COMBO_1ST_INC = 1112;
constexpr int IDC_COMBO_2ND_INC = 1113;

// One axis of a classic template: its start and end edits, their labels and
// the labels' text keys, and the edit that a mismatch or a start above the
// end moves the focus to (0: the focus stays).
struct ClassicAxis {
    int startId, endId;
    int startLabelId, endLabelId;
    const char* startKey;
    const char* endKey;
    int refusalFocusId;
};

inline constexpr ClassicAxis kClassicRange{
    IDC_EDIT_START, IDC_EDIT_END, IDC_STATIC_START, IDC_STATIC_END, "IDC_STATIC_START", "IDC_STATIC_END", 0};
inline constexpr ClassicAxis kClassicColumns{IDC_EDIT_START_COL, IDC_EDIT_END_COL,       IDC_STATIC_START_COL,
                                             IDC_STATIC_END_COL, "IDC_STATIC_START_COL", "IDC_STATIC_END_COL",
                                             IDC_EDIT_START_COL};
inline constexpr ClassicAxis kClassicRows{IDC_EDIT_START_ROW, IDC_EDIT_END_ROW,       IDC_STATIC_START_ROW,
                                          IDC_STATIC_END_ROW, "IDC_STATIC_START_ROW", "IDC_STATIC_END_ROW",
                                          IDC_EDIT_START_ROW};
inline constexpr ClassicAxis kClassicElevations{
    IDC_EDIT_START_ELEV,     IDC_EDIT_END_ELEV,     IDC_STATIC_START_ELEV, IDC_STATIC_END_ELEV,
    "IDC_STATIC_START_ELEV", "IDC_STATIC_END_ELEV", IDC_EDIT_START_ELEV};
inline constexpr ClassicAxis kClassicTubes{
    IDC_EDIT_START_TUBE,     IDC_EDIT_END_TUBE,     IDC_STATIC_START_TUBE, IDC_STATIC_END_TUBE,
    "IDC_STATIC_START_TUBE", "IDC_STATIC_END_TUBE", IDC_EDIT_START_TUBE};

// The messages of a type's reading limit: 5000 without A-scans, 160 with.
struct ClassicCountMessages {
    const char* thkKey;
    int thkId;
    const char* ascanKey;
    int ascanId;
};

class CClassicFileTypeDialog : public CFileTypeDialog {
  public:
    CComboBox m_cbSaveMode;

  protected:
    CClassicFileTypeDialog(int templateId, CWnd* parent);
    // The file name and the save mode; the dialogs add their own fields.
    void DoDataExchange(CDataExchange* pDX) override;
    // The save-mode label and list ("THK ONLY" selected), then the dialog's own.
    BOOL OnInitDialog() override;

    void ExchangeAxis(CDataExchange* pDX, const ClassicAxis& axis, CString& start, CString& end);
    // A list and its selected text.
    void ExchangeList(CDataExchange* pDX, int listId, CComboBox& list, CString& text);
    void SetAxisTexts(std::initializer_list<ClassicAxis> axes);
    // The 1st and 2nd Inc labels and lists of 3D and boiler: "ROW", "COL",
    // "ELEV" in each, "ROW" and "COL" selected.
    void InitIncrementLists(CComboBox& first, CComboBox& second);

    // Start and end each a value of the model (focus on the failing edit),
    // then of one kind.
    BOOL CheckPair(const ClassicAxis& axis, const CString& start, const CString& end);
    BOOL CheckOrder(const ClassicAxis& axis, const CString& start, const CString& end);
    // At most 5000 readings, 160 with A-scans; the message of the save mode.
    BOOL CheckCount(long long readings, const ClassicCountMessages& messages, int focusId);
    // The count, then the increments whatever the count gave: both messages show.
    BOOL CheckCountAndIncrements(long long readings, const ClassicCountMessages& messages, int focusId,
                                 const CString& firstInc, const CString& secondInc);
    // The number of the readings between start and end, both included.
    static long long Span(const CString& start, const CString& end);

    // Adds the common values to the type's own, writes the template and
    // shows the outcome; the dialog closes whatever it was.
    template <class Values>
    BOOL WriteClassicTemplate(Values& values,
                              filecreate::WriteOutcome (*write)(const filecreate::WriteContext&,
                                                                const Values&)) {
        FillClassicCommon(values);
        return FinishWrite(write(WriteContext(), values), false);
    }

  private:
    // Also upper-cases m_strFileName, as the writer names the file.
    void FillClassicCommon(filecreate::ClassicCommon& values);
};

} // namespace filecreate
