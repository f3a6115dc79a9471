#include "filecreate/dialogs/FileTypeNotes.h"

#include "core/Ascii.h"

namespace filecreate {

CFileTypeNotes::CFileTypeNotes(CWnd* parent)
    : CFileTypeDialog(IDD_FILETYPE_NOTES, filecreate::NameRule::Notes16, parent) {}

void CFileTypeNotes::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_EDIT_FILENAME, m_strFileName);
    DDV_MaxChars(pDX, m_strFileName, 32);
    for (std::size_t i = 0; i < m_strNote.size(); ++i) {
        DDX_Text(pDX, IDC_EDIT_NOTE_A + int(i), m_strNote[i]);
        DDV_MaxChars(pDX, m_strNote[i], int(filecreate::kNoteLength));
    }
}

void CFileTypeNotes::InitDialogControls() {
    // Both columns' headings: a language that names the first names the second.
    SetTexts(app::UiGroup::Notes, {{IDC_STATIC_DESIGNATOR, "IDC_STATIC_DESIGNATOR"},
                                   {IDC_STATIC_NOTE, "IDC_STATIC_NOTE"},
                                   {IDC_STATIC_DESIGNATOR_RIGHT, "IDC_STATIC_DESIGNATOR"},
                                   {IDC_STATIC_NOTE_RIGHT, "IDC_STATIC_NOTE"}});
}

filecreate::NameRule CFileTypeNotes::FileNameRule() const {
    const bool longNames =
        ascii::EqualsNoCase(m_strProduct, "ZENTA 9") || ascii::EqualsNoCase(m_strProduct, "ZENTA 7");
    return longNames ? filecreate::NameRule::Notes32 : filecreate::NameRule::Notes16;
}

BOOL CFileTypeNotes::ValidateNotes() {
    for (std::size_t i = 0; i < m_strNote.size(); ++i) {
        m_strNote[i].MakeUpper();
        if (!filecreate::IsNoteText(m_strNote[i])) {
            FocusControl(IDC_EDIT_NOTE_A + int(i));
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CFileTypeNotes::ValidateInput() {
    if (ValidateNotes())
        return TRUE;
    // A fixed text: the notes message has no key of its own.
    AfxMessageBox("Valid Notes File characters [a-z, A-Z, 0-9, +, -, ' ']", MB_OK);
    return FALSE;
}

BOOL CFileTypeNotes::CreateDataFile() {
    filecreate::NotesFileValues v;
    v.model = WriterModel();
    v.type = m_strType;
    m_strFileName.MakeUpper();
    v.fileName = m_strFileName;
    for (std::size_t i = 0; i < m_strNote.size(); ++i)
        v.notes[i] = m_strNote[i];
    const filecreate::WriteOutcome outcome = filecreate::WriteNotesFile(WriteContext(), v);
    filecreate::ShowWriteOutcome(outcome);
    // A declined overwrite leaves the dialog open; a file that could not be
    // written has said so and closes it.
    return outcome.result != filecreate::WriteResult::OverwriteDeclined;
}

} // namespace filecreate
