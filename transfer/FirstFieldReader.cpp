/*
 * Splits a bounded file's bytes into lines and gives, per call, only each line's first field. The
 * unread piece and the skip state carry over between calls, so no line is held whole.
 */
#include "FirstFieldReader.h"

#include <cstring>

namespace transfer {

FirstFieldReader::FirstFieldReader(const std::string& path, std::size_t limit)
    : file_(path, limit, platform::AtLink::Follow) {}

bool FirstFieldReader::Next(FirstField& field, std::size_t keep) {
    field.text.clear();
    field.longer = false;
    bool inLine = false;
    for (;;) {
        if (piece_.empty()) {
            piece_ = file_.Next();
            // Input ends here: a started last line without LF still counts, unless the read
            // failed.
            if (piece_.empty())
                return inLine && Failure() == platform::ReadFailure::None;
        }
        if (skipping_) {
            const void* lf = std::memchr(piece_.data(), '\n', piece_.size());
            piece_.remove_prefix(lf ? std::size_t(static_cast<const char*>(lf) - piece_.data()) + 1
                                    : piece_.size());
            skipping_ = lf == nullptr;
            continue;
        }
        const char c = piece_.front();
        piece_.remove_prefix(1);
        inLine = true;
        if (c == '\n') {
            if (!field.text.empty() && field.text.back() == '\r')
                field.text.pop_back();
            return true;
        }
        if (c == ',') {
            if (field.text.empty())
                field.text.push_back(',');
            skipping_ = true;
            return true;
        }
        // Checked after LF and comma, so a field of exactly keep bytes still ends cleanly; with
        // keep 3, "abcd" is marked longer at d.
        if (field.text.size() == keep) {
            field.longer = true;
            skipping_ = true;
            return true;
        }
        field.text.push_back(c);
    }
}

} // namespace transfer
