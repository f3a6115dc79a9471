#include "PageMessages.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"
#include "ui/UiThread.h"

CString PageMessage(const char* key, int builtInId) {
    return LumaqApp().GetMessageText(key, builtInId);
}

bool AskOverwrite() {
    return AfxMessageBox(PageMessage("IDS_MSG_FILEEXISTS", IDS_MSG_FILEEXISTS), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

void ShowFileOpenError(const CString& path) {
    AfxMessageBox(PageMessage("IDS_ERR_FILEOPEN", IDS_ERR_FILEOPEN) + " - " + path, MB_ICONERROR);
}

void ShowOutcome(const transfer::Outcome& outcome) {
    if (!outcome.messageKey.empty())
        AfxMessageBox(outcome.Text(PageMessage(outcome.messageKey.c_str(), outcome.builtInId)),
                      outcome.boxStyle);
}

void OpenOnDesktop(const ShellOpener& open, const CString& path) {
    if (open)
        open(path, [path] { ui::PostToUiThread([path] { ShowFileOpenError(path); }); });
}
