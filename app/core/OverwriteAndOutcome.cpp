#include "app/core/OverwriteAndOutcome.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"

#include <sys/stat.h>

namespace app {

bool NeedsOverwriteQuestion(const std::string& path, bool evenWhenEmpty) {
    struct stat info {};
    // A link is asked about as what stands at the name, dangling or not.
    return ::lstat(path.c_str(), &info) == 0 && (evenWhenEmpty || info.st_size > 0);
}

bool AskOverwrite() {
    return AfxMessageBox(LumaqApp().GetMessageText("IDS_MSG_FILEEXISTS", IDS_MSG_FILEEXISTS),
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::string OutcomeText(const std::string& key, int builtInId, const std::string& tail) {
    if (key.empty())
        return {};
    return LumaqApp().GetMessageText(key, builtInId) + tail;
}

void ShowOutcome(const std::string& key, int builtInId, const std::string& tail, unsigned boxStyle) {
    if (!key.empty())
        AfxMessageBox(OutcomeText(key, builtInId, tail), boxStyle);
}

} // namespace app
