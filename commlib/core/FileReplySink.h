#pragma once
// A file from the gauge saved as its reply arrives, whole or not at all
// (core/WholeFile.h): a text file with CR LF line ends (a lone LF gains its
// CR, an existing CR LF stays), any other file byte for byte. Nothing takes
// the target's place before Commit; destroyed uncommitted, the sink leaves
// the target as it was and nothing beside it.
#include "commlib/core/ReplySink.h"
#include "core/LineEnds.h"
#include "core/WholeFile.h"

#include <string>

namespace commlib::core {

class FileReplySink final : public ReplySink {
  public:
    FileReplySink(std::string targetPath, bool text);

    // Creates the temporary file beside the target; false when it cannot.
    bool Open() { return file_.Open(); }
    bool Append(std::string_view bytes) override;
    int ContentDescriptor() override;
    bool Refused() const override { return file_.Error() == platform::WholeFileError::Write; }
    // Why the file could not be made or written (an errno: ENOSPC, EFBIG, ...); 0 when it could.
    int ErrorNumber() const { return file_.ErrorNumber(); }
    // Puts the file in place; false, and the target untouched, on any failure.
    bool Commit() { return file_.Commit(); }
    // Where Commit puts it.
    const std::string& TargetPath() const { return file_.TargetPath(); }

  private:
    platform::WholeFileWriter file_;
    bool text_;
    textfile::CrLfNormalizer lineEnds_;
    std::string converted_;
};

} // namespace commlib::core
