#pragma once
// The message boxes the transfer and merge pages share: a message looked up
// by key (built-in English as the fallback), the file-error box and the box
// of a writer's outcome (app::ShowOutcome; the overwrite question is
// app::AskOverwrite).
#include "TransferOutcome.h"
#include "core/CString.h"

#include <cstddef>
#include <functional>
#include <string>

namespace transfer {

CString PageMessage(const char* key, int builtInId);

void ShowFileOpenError(const CString& path);
// The same box for a file larger than its reader takes, with the reason.
void ShowFileTooLarge(const CString& path, std::size_t limit);

// Nothing for an outcome without a message.
void ShowOutcome(const transfer::Outcome& outcome);

// The desktop's open of a path (ShellOpen, or a test's stand-in): failed may
// be called from any thread.
using ShellOpener = std::function<void(const std::string& path, std::function<void()> failed)>;

// Opens the path on the desktop, as a double click on a listed file does; a
// path the desktop cannot open is reported in the file-error box.
void OpenOnDesktop(const ShellOpener& open, const CString& path);

} // namespace transfer
