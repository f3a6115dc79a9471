#pragma once
// What every file-type dialog shares: the model and type the create-file
// page hands it, the file name, the order of work behind "&Create File"
// (data exchange, name check, the dialog's own checks, the notes file, the
// writer) and the message boxes with the focus they leave. The ZOD dialogs
// add the description fields and the notes-file picker.
#include "app/core/UiTexts.h"
#include "core/CString.h"
#include "core/Collections.h"
#include "filecreate/CreateFileChecks.h"
#include "filecreate/GaugeModel.h"
#include "filecreate/TemplateFile.h"
#include "filecreate/ZodTemplate.h"
#include "filecreate/dialogs/CustomPointPattern.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"

#include <ctime>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

namespace filecreate {

constexpr int IDC_STATIC_FILENAME = 1080;
constexpr int IDC_EDIT_FILENAME = 1081;
constexpr int IDC_STATIC_DESCRIPTION = 1120;
constexpr int IDC_EDIT_DESCRIPTION = 1121;
constexpr int IDC_STATIC_LOCATION = 1122;
constexpr int IDC_EDIT_LOCATION = 1123;
constexpr int IDC_STATIC_INSPECTOR_ID = 1124;
constexpr int IDC_EDIT_INSPECTOR_ID = 1125;
constexpr int IDC_STATIC_NOTES_FILE = 1126;
constexpr int IDC_BTN_SELECT_FILE = 1048;
constexpr int IDC_EDIT_NOTES_FILE = 1129;
// The ID range, increment, pattern and step fields of the ZOD dialogs.
constexpr int IDC_EDIT_PREFIX = 1117;
constexpr int IDC_EDIT_ZOD_START_COL = 1087;
constexpr int IDC_EDIT_ZOD_END_COL = 1089;
constexpr int IDC_EDIT_ZOD_START_ROW = 1095;
constexpr int IDC_EDIT_ZOD_END_ROW = 1097;
constexpr int IDC_COMBO_FIRST_INC = 1112;
constexpr int IDC_COMBO_PATTERN = 1128;
constexpr int IDC_EDIT_COL_STEP = 1182;
constexpr int IDC_EDIT_ROW_STEP = 1184;
constexpr int IDC_COMBO_SECOND_INC = 1113;
constexpr int IDC_EDIT_ZOD_START_ELEV = 1103;
constexpr int IDC_EDIT_ZOD_END_ELEV = 1105;
constexpr int IDC_EDIT_ELEV_STEP = 1186;
// Their labels; the rows, elevations, tubes, test points, increments and
// elevation units are labelled alike in the classic dialogs.
constexpr int IDC_STATIC_PREFIX = 1116;
constexpr int IDC_STATIC_ZOD_START_COL = 1086;
constexpr int IDC_STATIC_ZOD_END_COL = 1088;
constexpr int IDC_STATIC_START_ROW = 1094;
constexpr int IDC_STATIC_END_ROW = 1096;
constexpr int IDC_STATIC_1ST_INC = 1098;
constexpr int IDC_STATIC_2ND_INC = 1100;
constexpr int IDC_STATIC_START_ELEV = 1102;
constexpr int IDC_STATIC_END_ELEV = 1104;
constexpr int IDC_STATIC_START_TUBE = 1106;
constexpr int IDC_STATIC_END_TUBE = 1108;
constexpr int IDC_STATIC_START_TESTPTS = 1110;
constexpr int IDC_STATIC_ELEVATION_UNITS = 1118;
constexpr int IDC_COMBO_ELEV_UNITS = 1119;
constexpr int IDC_STATIC_PATTERN = 1127;
constexpr int IDC_STATIC_COL_STEP = 1181;
constexpr int IDC_STATIC_ROW_STEP = 1183;
constexpr int IDC_STATIC_ELEV_STEP = 1185;
constexpr int IDC_STATIC_TUBE_STEP = 1187;

class CFileTypeDialog : public CDialog {
  public:
    CFileTypeDialog(int templateId, filecreate::NameRule nameRule, CWnd* parent = nullptr);

    CString m_strType;     // the type word the create-file page hands over
    CString m_strProduct;  // the model name of the product row
    CString m_strFileName; // IDC_EDIT_FILENAME
    // The table row of the product list entry; it gives a classic row whose
    // configured text is not its model name its product code.
    const filecreate::GaugeModel* m_pProductRow = nullptr;
    // The time the writers stamp; empty: the system's local time.
    std::function<std::optional<std::tm>()> m_localTime;

    // "&Create File".
    void OnBnClickedOk();

  protected:
    BOOL OnInitDialog() override;
    // The dialog's own texts and lists, after the common texts.
    virtual void InitDialogControls() = 0;
    virtual BOOL ValidateInput() = 0;
    // The notes file of the ZOD dialogs; TRUE when there is none.
    virtual BOOL LoadNotes() { return TRUE; }
    virtual BOOL CreateDataFile() = 0;

    // The model the writers look up: the row of m_strProduct, else the
    // product row the page handed over.
    const filecreate::GaugeModel* WriterModel() const;
    filecreate::WriteContext WriteContext() const;
    // Shows the writer's closing message; TRUE when the dialog may close:
    // always, or only after a written file.
    BOOL FinishWrite(const filecreate::WriteOutcome& outcome, bool closeOnlyWhenWritten) const;

    // Interface texts of controls (or of the caption for id 0).
    void SetTexts(app::UiGroup group, std::initializer_list<std::pair<int, const char*>> texts);
    // Fills a list and selects one entry.
    static void FillList(CComboBox& list, std::initializer_list<const char*> entries, int selected);
    // The text of the selected entry; empty without a selection.
    static CString SelectedText(const CComboBox& list);
    // A message box, then the focus on the control (0: the focus stays).
    BOOL Refuse(const CString& text, unsigned icon, int focusId);
    BOOL RefuseMessage(const char* key, int builtInId, unsigned icon, int focusId);
    void FocusControl(int id);
    // The rule the file name is checked by; the notes dialog's depends on its model.
    virtual filecreate::NameRule FileNameRule() const { return m_nameRule; }
    // Equal increment orders: the warning, FALSE (the caller's checks go on).
    BOOL IncrementsDiffer(const CString& first, const CString& second);

  private:
    BOOL CheckFileName();
    filecreate::NameRule m_nameRule;
};

class CZodFileTypeDialog : public CFileTypeDialog {
  public:
    explicit CZodFileTypeDialog(int templateId, CWnd* parent = nullptr);

    CString m_strDescription, m_strLocation, m_strInspectorId; // 1121, 1123, 1125
    CString m_strNotesFile;                                    // 1129
    CStringArray m_arrNotes;                                   // the note lines read

    // The notes-file picker.
    void OnBnClickedSelectFile();
    // Loads the note lines; FALSE, after a box that says why, for a data file
    // of another type than NOTES or one larger than any notes file.
    BOOL ReadNotesFile(const CString& path);

  protected:
    BOOL OnInitDialog() override;
    BOOL LoadNotes() override;
    void ExchangeDescription(CDataExchange* pDX);
    void ExchangeNotesFile(CDataExchange* pDX);
    // Description, location and inspector ID, in that order.
    BOOL ValidateDescription();
    // A prefix that is not empty must pass the gauge-ID check (focus 1117).
    BOOL ValidatePrefix(const CString& prefix);
    // An ID range field that would break the template's cells: the ID
    // message, the focus on the field.
    BOOL ValidateIdCells(std::initializer_list<std::pair<const CString*, int>> fields);
    // The message of a dimension check's code (1 to 15; 0 passes) with the
    // error icon. The focus goes to the start field of the code's dimension
    // for its first two codes, else to its end field; fields holds the
    // (start, end) edits of the first, second and third dimension.
    BOOL RefuseDimensionCode(int code, std::initializer_list<std::pair<int, int>> fields);
    // The seven presets, the first selected, and an empty text label.
    void FillCustomPointList(CComboBox& list, int textLabelId, CustomPointPattern& pattern);
    // Applies the list's selection to the pattern and stores it in preset;
    // the text label shows the new list text.
    void ChooseCustomPoints(const CComboBox& list, CustomPointPattern& pattern, CString& preset);
    // The common values of the ZOD writers.
    void FillZodCommon(filecreate::ZodCommon& values) const;
    // The magnetic model takes no notes file (the 2D dialogs hide its controls).
    virtual bool HidesNotesForMagnetic() const { return true; }

  private:
    // A control's rectangle in the dialog's client area.
    CRect ControlRect(CWnd& control) const;
    // The hidden notes row leaves no gap: what stands below it moves up and
    // the dialog is as much shorter.
    void CloseNotesRowGap();
};

} // namespace filecreate
