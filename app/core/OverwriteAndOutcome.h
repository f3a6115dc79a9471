#pragma once
// The overwrite question and the closing box of a written file, shared by the
// transfer and merge pages and the file-creation writers: one rule for when
// to ask, one question, one outcome box.
#include <string>

namespace app {

// True when writing to path must first ask: a file is there with a size
// above 0, or of any size when evenWhenEmpty; a symbolic link (dangling or
// not) always, as the write would replace it.
bool NeedsOverwriteQuestion(const std::string& path, bool evenWhenEmpty = false);

// "File already exists. Do you want to overwrite?" (IDS_MSG_FILEEXISTS) with
// Yes and No and the question icon: true for Yes.
bool AskOverwrite();

// The message of key in the language in use (the built-in id's English text
// when the language has none), then tail; empty for an empty key.
std::string OutcomeText(const std::string& key, int builtInId, const std::string& tail);

// That text in a box of the given MB_ style; no box for an empty key.
void ShowOutcome(const std::string& key, int builtInId, const std::string& tail, unsigned boxStyle);

} // namespace app
