/*
 * Decides whether a writer may write at a path, asks the overwrite question, and builds the
 * localized reason a path is refused. MayWrite joins CheckWriteTarget's verdict either to
 * AskOverwrite or to WriteRefusalAt's message, which is shown through ShowOutcome. OutcomeText and
 * ShowOutcome do nothing for an empty key, so callers can pass an empty key to mean no box.
 */
#include "app/core/OverwriteAndOutcome.h"

#include "app/core/LumaqApp.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"
#include "core/WholeFile.h"

#include <cerrno>
#include <filesystem>

namespace app {

bool MayWrite(const std::string& path, bool evenWhenEmpty) {
    switch (CheckWriteTarget(path, evenWhenEmpty)) {
    case WriteTarget::Write:
        return true;
    case WriteTarget::Ask:
        return AskOverwrite();
    case WriteTarget::Refuse:
        break;
    }
    // Only a Refuse verdict reaches here, and the leading blank keeps the subject apart from the
    // message text.
    const WriteRefusal refusal = WriteRefusalAt(path);
    ShowOutcome(refusal.key, refusal.builtInId, " " + refusal.subject, MB_OK | MB_ICONERROR);
    return false;
}

WriteRefusal WriteRefusalAt(const std::string& path) {
    // The checks run in order: an entry that may not take a file name, then a write-protected
    // existing file, then a folder refusing with EPERM. Only when none of these applies is the
    // containing folder named as not writable.
    const platform::EntryKind kind = platform::EntryAt(path).kind;
    if (!platform::FileMayTakeName({kind}))
        return {"IDS_ERR_NAME_NOT_A_FILE", IDS_ERR_NAME_NOT_A_FILE, NotAFileSubject(path)};
    if (kind == platform::EntryKind::File && platform::IsWriteProtectedFile(path))
        return {"IDS_ERR_FILE_WRITE_PROTECTED", IDS_ERR_FILE_WRITE_PROTECTED, path};
    if (platform::FolderRefusesName(path) == EPERM)
        return {"IDS_ERR_FILE_OF_ANOTHER_USER", IDS_ERR_FILE_OF_ANOTHER_USER, path};
    // A bare name such as "out.csv" has an empty parent path, so "." names the current folder
    // instead.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return {"IDS_ERR_FOLDER_NOT_WRITABLE", IDS_ERR_FOLDER_NOT_WRITABLE, folder.empty() ? "." : folder};
}

std::string NotAFileSubject(const std::string& path) {
    return path + " (" + EntryKindName(platform::EntryAt(path).kind) + ")";
}

std::string EntryKindName(platform::EntryKind kind) {
    // Each kind's text comes from its message key, with the built-in English as fallback,
    // converted to std::string.
    const auto text = [](const char* key, int id) { return LumaqApp().GetMessageText(key, id).Str(); };
    switch (kind) {
    case platform::EntryKind::SymbolicLink:
        return text("IDS_STR_ENTRY_SYMBOLIC_LINK", IDS_STR_ENTRY_SYMBOLIC_LINK);
    case platform::EntryKind::Folder:
        return text("IDS_STR_ENTRY_FOLDER", IDS_STR_ENTRY_FOLDER);
    case platform::EntryKind::Fifo:
        return text("IDS_STR_ENTRY_FIFO", IDS_STR_ENTRY_FIFO);
    case platform::EntryKind::Device:
        return text("IDS_STR_ENTRY_DEVICE", IDS_STR_ENTRY_DEVICE);
    case platform::EntryKind::Socket:
        return text("IDS_STR_ENTRY_SOCKET", IDS_STR_ENTRY_SOCKET);
    // None and File have no name and fall through to an empty string.
    case platform::EntryKind::None:
    case platform::EntryKind::File:
        break;
    }
    return {};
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
