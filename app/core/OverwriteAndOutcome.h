#pragma once
// The overwrite question and the closing box of a written file, shared by the
// transfer and merge pages and the file-creation writers: one rule for when
// to ask, one question, one outcome box.
#include <string>

#include "core/Folders.h"

namespace app {

// The one rule every writer of the program follows at the name it writes
// (platform::CheckWriteTarget): Write, Ask (AskOverwrite), or Refuse (in the
// box of WriteRefusalAt).
using platform::CheckWriteTarget;
using platform::WriteTarget;

// The box of a refused name, which every writer shows: its message, the
// subject after a blank, and the error icon. A name that is no file's:
// IDS_ERR_NAME_NOT_A_FILE with NotAFileSubject; a file the user may not
// write: IDS_ERR_FILE_WRITE_PROTECTED with the path; another user's file in
// a sticky folder: IDS_ERR_FILE_OF_ANOTHER_USER with the path; a folder the
// user may not write: IDS_ERR_FOLDER_NOT_WRITABLE with the folder.
struct WriteRefusal {
    const char* key;
    int builtInId;
    std::string subject;
};
WriteRefusal WriteRefusalAt(const std::string& path);

// The rule with its boxes, for a writer that is told only whether to write
// (the print): a name that is refused gets the box every writer shows, a
// file or a link is asked about; true to write.
bool MayWrite(const std::string& path, bool evenWhenEmpty = false);

// The subject of the refusal of a name that is no file's: the path with what
// stands there, "<path> (folder)".
std::string NotAFileSubject(const std::string& path);

// What stands at a path, as the subjects of messages name it: "symbolic
// link", "folder", "FIFO", "device", "socket" in the language in use; empty
// for a file or nothing.
std::string EntryKindName(platform::EntryKind kind);

// "File already exists. Do you want to overwrite?" (IDS_MSG_FILEEXISTS) with
// Yes and No and the question icon: true for Yes.
bool AskOverwrite();

// The message of key in the language in use (the built-in id's English text
// when the language has none), then tail; empty for an empty key.
std::string OutcomeText(const std::string& key, int builtInId, const std::string& tail);

// That text in a box of the given MB_ style; no box for an empty key.
void ShowOutcome(const std::string& key, int builtInId, const std::string& tail, unsigned boxStyle);

} // namespace app
