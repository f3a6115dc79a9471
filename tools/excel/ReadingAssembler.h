#pragma once
// The gauge's text put back together into whole readings: the gauge may cut
// a reading across packets, or send two in one. A reading ends at its CR or
// LF; from a gauge that sends no line end, at the first quiet read. Empty
// lines give no reading.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::excel {

class ReadingAssembler {
  public:
    // The readings this packet completes, oldest first.
    std::vector<std::string> Add(std::string_view packet);
    // A read brought nothing: what is held is a whole reading.
    std::optional<std::string> Quiet();
    // Drops what is held (the end mark, a new run).
    void Clear() { partial_.clear(); }

  private:
    std::string partial_;
};

} // namespace tools::excel
