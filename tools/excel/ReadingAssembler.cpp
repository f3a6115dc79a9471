/*
 * Keeps the unfinished reading in partial_ between calls. Add cuts a reading at each CR or LF, and
 * Quiet hands over a rest that never got a line end.
 */
#include "tools/excel/ReadingAssembler.h"

#include <utility>

namespace tools::excel {

std::vector<std::string> ReadingAssembler::Add(std::string_view packet) {
    std::vector<std::string> readings;
    for (char c : packet) {
        if (c != '\r' && c != '\n') {
            partial_ += c;
            continue;
        }
        // In "7\r\n" the LF finds partial_ already empty, so a CR LF pair yields one reading, not
        // two.
        if (!partial_.empty())
            readings.push_back(std::exchange(partial_, {}));
    }
    return readings;
}

std::optional<std::string> ReadingAssembler::Quiet() {
    if (partial_.empty())
        return std::nullopt;
    return std::exchange(partial_, {});
}

} // namespace tools::excel
