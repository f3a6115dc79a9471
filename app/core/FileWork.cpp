/*
 * Turns a byte limit into a localized "larger than" note, and runs a page's file work so that
 * running out of memory ends in an error box instead of ending the program. Only std::bad_alloc is
 * caught; any other exception from the work passes on to the caller.
 */
#include "app/core/FileWork.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/FormatText.h"
#include "core/MessageBox.h"

#include <new>

namespace app {

namespace {

// Picks the largest unit that divides the count exactly: 67108864 gives "64 MiB", 2048 gives "2
// KiB", but 1536 is not a whole KiB and gives "1536 bytes".
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

} // namespace

std::string LargerThanReason(std::size_t limit) {
    const CString text = LumaqApp().GetMessageText("IDS_STR_FILE_LARGER_THAN", IDS_STR_FILE_LARGER_THAN);
    return " (" + FormatText(text.Str(), SizeText(limit)).Str() + ")";
}

bool RunFileWork(const std::string& subject, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    }
    AfxMessageBox(LumaqApp().GetMessageText("IDS_ERR_FILE_NO_MEMORY", IDS_ERR_FILE_NO_MEMORY) + " - " +
                      subject,
                  MB_OK | MB_ICONERROR);
    return false;
}

} // namespace app
