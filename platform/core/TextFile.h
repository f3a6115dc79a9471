#pragma once
// Files as the Windows runtime's text mode saw them: every LF written becomes
// CR LF; readers accept CR LF and LF. Writers write whole files
// (core/WholeFile.h): a failure never leaves a half file under the real name.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LineEnds.h"
#include "core/RegularFile.h"
#include "core/WholeFile.h"

namespace textfile {

// The whole regular file as bytes; nullopt when it cannot be opened (a FIFO,
// a device, a link unless an input only read follows it: see RegularFile.h)
// or read, or holds more than maxBytes (the rule of core/BoundedRead.h, whose
// ReadBounded also says why). Every reader of outside bytes names its limit.
std::optional<std::string> ReadAll(const std::string& path, std::size_t maxBytes,
                                   platform::AtLink atLink = platform::AtLink::Refuse);
// The first maxBytes of a regular file (all of a shorter one); nullopt as ReadAll.
std::optional<std::string> ReadHead(const std::string& path, std::size_t maxBytes,
                                    platform::AtLink atLink = platform::AtLink::Refuse);

// Lines of a text: LF ends a line and a CR just before it is dropped (lone CRs
// stay). A last line without LF counts when it is not empty.
std::vector<std::string> SplitLines(std::string_view text);
std::optional<std::vector<std::string>> ReadLines(const std::string& path, std::size_t maxBytes,
                                                  platform::AtLink atLink = platform::AtLink::Refuse);

// The same for a file the program itself wrote, or the kernel's text of a
// process, whose size nothing outside sets: no limit (never for outside bytes).
std::optional<std::string> ReadAll(const std::string& path);
std::optional<std::vector<std::string>> ReadLines(const std::string& path);

// Text mode on output: every LF becomes CR LF (an existing CR stays, so
// "\r\n" becomes "\r\r\n" as it did on Windows).
std::string ToCrLf(std::string_view text);

// A text or binary file written whole (core/WholeFile.h), line by line.
class AtomicWriter {
  public:
    explicit AtomicWriter(std::string targetPath);

    // Creates the temporary file beside the target. False when it cannot.
    bool Open();
    void Write(std::string_view bytes);    // as given
    void WriteText(std::string_view text); // LF -> CR LF
    void WriteLine(std::string_view line); // line + CR LF
    bool Failed() const { return writer_.Failed(); }
    // The errno of the step that failed (ENOSPC: a full disk); 0 before any failure.
    int ErrorNumber() const { return writer_.ErrorNumber(); }
    // Flushes, closes and renames over the target (a link at the target is
    // replaced, not followed). False, and nothing changed, on any failure;
    // destroyed uncommitted, the writer leaves the target as it was.
    bool Commit();

  private:
    platform::WholeFileWriter writer_;
};

// One call: writes bytes as given (binary) through an AtomicWriter.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// One call: writes text with LF -> CR LF through an AtomicWriter.
bool WriteTextFileAtomic(const std::string& path, std::string_view text);

} // namespace textfile
