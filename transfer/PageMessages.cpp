/*
 * Shows the message boxes the transfer and merge pages share, with texts looked up by key, and
 * opens listed files on the desktop with any failure reported in the file-error box.
 */
#include "PageMessages.h"

#include "app/core/FileWork.h"
#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"
#include "ui/UiThread.h"

namespace transfer {

CString PageMessage(const char* key, int builtInId) {
    return app::LumaqApp().GetMessageText(key, builtInId);
}

void ShowFileOpenError(const CString& path) {
    AfxMessageBox(PageMessage("IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN) + " - " + path, MB_ICONERROR);
}

void ShowFileTooLarge(const CString& path, std::size_t limit) {
    ShowFileOpenError(path + app::LargerThanReason(limit));
}

void ShowOutcome(const transfer::Outcome& outcome) {
    app::ShowOutcome(outcome.messageKey, outcome.builtInId, outcome.separator + outcome.subject,
                     outcome.boxStyle);
}

void OpenOnDesktop(const ShellOpener& open, const CString& path) {
    // An empty opener does nothing. The failure callback may run on any thread, so it posts the
    // error box to the UI thread, and each lambda keeps its own copy of the path.
    if (open)
        open(path, [path] { ui::PostToUiThread([path] { ShowFileOpenError(path); }); });
}

} // namespace transfer
