#pragma once
// Writing a file whole or not at all: the bytes go into a temporary file of
// our own in the target's folder, which is flushed to disk and renamed over
// the target only when every write and the close succeeded. A failure leaves
// the target as it was (an earlier file under its name included) and no
// temporary file behind; so does a program ended by a signal while it writes
// (core/PartCleanup.h). Before anything is written the target is checked: a
// name longer than its file system takes, or a file there that the user may
// not write (as an open for writing in place would find; for root, a file no
// one may write), or a name its folder does not let the user put a file
// under (FolderRefusesName), fails the open. A file that is replaced keeps
// its permission bits, as they are when it is replaced (a file the user made
// private meanwhile stays private); a new file gets the mode a new file gets
// (0666 less the umask) without the process's umask being touched. A link at
// the target is replaced, never followed. The temporary file never takes
// descriptor 0, 1 or 2. Without Qt: the converter and the library use it too.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "core/PartCleanup.h"

namespace platform {

// A regular file at path that the user may not write, as an open for writing
// in place would find (for root, who may write any file: one no one may
// write). The writer refuses to replace it, and so does every writer's check
// before it asks anything (CheckWriteTarget, core/Folders.h). A link is no
// such file: it is replaced, never followed.
bool IsWriteProtectedFile(const std::string& path);

// Whether the folder of path lets the user put a file under its name, as the
// rename into place will ask: 0 when it does; EACCES (EROFS) when the user
// may not write and search the folder (it lies on a read-only file system);
// EPERM when the folder is sticky (mode 1777, as /tmp or a folder a team
// shares) and what stands at the name is another user's in a folder of
// another user's, which only its owner, the folder's owner or one with the
// capability to replace anyone's files (root) may replace. Every writer's
// check asks it before anything is written (CheckWriteTarget, core/Folders.h).
int FolderRefusesName(const std::string& path);

// How a writer failed, in the order of its steps.
enum class WholeFileError {
    None,
    Create, // the target refused (its name too long, a file that may not be
            // written, a folder that refuses the name) or no temporary file
            // could be made in its folder
    Write,  // a write failed (a full disk)
    Sync,   // the bytes could not be flushed to disk, or the close failed
    Rename, // the temporary file could not take the target's place
};

class WholeFileWriter {
  public:
    explicit WholeFileWriter(std::string targetPath);
    ~WholeFileWriter(); // discards the temporary file unless committed
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Checks the target and creates the temporary file beside it, open for
    // reading too.
    bool Open();
    // Appends the bytes (buffered); false once any write has failed.
    bool Append(std::string_view bytes);
    // Writes what the buffer holds, so that the descriptor reads it all back.
    bool Flush();
    // The temporary file, for reading back what was appended (after Flush);
    // -1 when none is open.
    int Descriptor() const { return fd_; }
    // Flushes to disk, closes and renames over the target. False, and the
    // target untouched, on any failure; Error() says which step failed.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    // The file the writer puts in place.
    const std::string& TargetPath() const { return target_; }
    bool Failed() const { return error_ != WholeFileError::None; }
    WholeFileError Error() const { return error_; }
    // The errno of the failed step (ENOSPC: a full disk); 0 before any failure.
    int ErrorNumber() const { return errorNumber_; }
    // The temporary file while one is open, for a writer that writes it by
    // its name (the printer); Commit then renames what that writer left.
    const std::string& TemporaryPath() const { return temp_; }

  private:
    bool Fail(WholeFileError error);

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    ListedPart listed_;
    bool createdPrivate_ = false; // a file stood at the name at the open
    WholeFileError error_ = WholeFileError::None;
    int errorNumber_ = 0;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
};

} // namespace platform
