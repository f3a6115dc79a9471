#pragma once
// The notes file of the family gauges: a file name and the sixteen notes "A"
// to "P", written as a notes file that the template dialogs load.
#include "filecreate/NotesFile.h"
#include "filecreate/dialogs/FileTypeDialog.h"

#include <array>

namespace filecreate {

constexpr int IDD_FILETYPE_NOTES = 151;
constexpr int IDC_STATIC_DESIGNATOR = 1131;
constexpr int IDC_STATIC_NOTE = 1132;
constexpr int IDC_EDIT_NOTE_A = 1133; // the notes "A" to "P" are 1133 to 1148
// The headings of the second column, "I" to "P".
constexpr int IDC_STATIC_DESIGNATOR_RIGHT = 1149;
constexpr int IDC_STATIC_NOTE_RIGHT = 1150;

class CFileTypeNotes : public CFileTypeDialog {
  public:
    explicit CFileTypeNotes(CWnd* parent = nullptr);

    std::array<CString, filecreate::kNoteCount> m_strNote;

    // Upper-cases the notes in place; at the first bad one the focus goes to
    // its edit and the result is FALSE.
    BOOL ValidateNotes();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitDialogControls() override;
    BOOL ValidateInput() override;
    BOOL CreateDataFile() override;
    filecreate::NameRule FileNameRule() const override;
};

} // namespace filecreate
