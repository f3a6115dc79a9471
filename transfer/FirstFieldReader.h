#pragma once
// The first fields of a file's lines, as a merge's signature holds them (","
// for a header line, the text before the first comma, the whole line for one
// without comma), read a piece at a time under the bound of
// core/BoundedRead.h: the lines are never kept, so what a search costs does
// not grow with the files it compares.
#include "core/BoundedRead.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace transfer {

struct FirstField {
    std::string text;
    bool longer = false; // the field goes on past the bytes kept of it
};

class FirstFieldReader {
  public:
    FirstFieldReader(const std::string& path, std::size_t limit);

    // The next line's first field, keeping at most keep bytes of it: a longer
    // field is marked and its line left unread. Lines end as the other readers
    // end them (LF, a CR before it dropped; a last line without LF counts when
    // not empty). False at the end and on a failure.
    bool Next(FirstField& field, std::size_t keep);
    platform::ReadFailure Failure() const { return file_.Failure(); }

  private:
    platform::BoundedReader file_;
    std::string_view piece_; // the bytes read and not yet taken
    bool skipping_ = false;  // the rest of a line whose field was taken
};

} // namespace transfer
