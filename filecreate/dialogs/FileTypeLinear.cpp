/*
 * Gives the classic linear template dialog its start and end fields: the exchange and the labels
 * use the shared classic range, the input must pass the pair, order and count checks, and only
 * then is the run copied into the classic linear values and written through the classic template
 * writer.
 */
#include "filecreate/dialogs/FileTypeLinear.h"

#include "app/core/LumaqApp.h"

namespace filecreate {

namespace {

// Message keys, each with its built-in fallback ID, handed to CheckCount; which of the two pairs
// it shows is CheckCount's choice.
constexpr ClassicCountMessages kCountMessages{"IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THK",
                                              app::IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THK,
                                              "IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THKASCAN",
                                              app::IDS_MSG_FILECREATE_LINEAR_STARTEND_CHECK_THKASCAN};

} // namespace

CFileTypeLinear::CFileTypeLinear(CWnd* parent) : CClassicFileTypeDialog(IDD_FILETYPE_LINEAR, parent) {}

void CFileTypeLinear::DoDataExchange(CDataExchange* pDX) {
    CClassicFileTypeDialog::DoDataExchange(pDX);
    ExchangeAxis(pDX, kClassicRange, m_strStart, m_strEnd);
}

void CFileTypeLinear::InitDialogControls() {
    SetAxisTexts({kClassicRange});
}

BOOL CFileTypeLinear::ValidateInput() {
    // Each check runs only when the one before it passed, so the count is taken only from a start
    // and end that passed both the pair and the order checks.
    if (!CheckPair(kClassicRange, m_strStart, m_strEnd) || !CheckOrder(kClassicRange, m_strStart, m_strEnd))
        return FALSE;
    return CheckCount(Span(m_strStart, m_strEnd), kCountMessages, IDC_EDIT_START);
}

BOOL CFileTypeLinear::CreateDataFile() {
    filecreate::ClassicLinearValues v;
    v.start = m_strStart;
    v.end = m_strEnd;
    return WriteClassicTemplate(v, filecreate::WriteClassicLinear);
}

} // namespace filecreate
