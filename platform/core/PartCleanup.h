#pragma once
// The temporary files of the whole-file writers (core/WholeFile.h) that exist
// at a moment, kept where a signal handler may read them. A program ended by
// Ctrl-C, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE removes them and then ends as
// that signal ends it (the shell sees the same status). Only a program's main
// installs the handler: a library leaves its caller's signals alone, and
// without the handler the list costs a few atomic operations per file.
#include <string>

namespace platform {

// Installs the handler for each of those signals the process does not
// ignore: a signal ignored at the start (nohup, a background job) or by the
// program stays ignored.
void RemovePartsOnEndingSignals();

// One temporary file on the list, for the writer that creates it.
class ListedPart {
  public:
    ListedPart() = default;
    ~ListedPart() { Drop(); }
    ListedPart(const ListedPart&) = delete;
    ListedPart& operator=(const ListedPart&) = delete;

    // Puts the name on the list before the file is created (a signal that
    // comes during the create removes what it made). False once an ending
    // signal has come: no file may be created then. A name the list cannot
    // hold (too long, a full list) is left off it and is not refused.
    bool Add(const std::string& path);
    // After the create: the file stands (kept on the list) or was not made.
    void Created(bool created);
    // After the file was renamed or removed.
    void Drop();

  private:
    int slot_ = -1;
};

} // namespace platform
