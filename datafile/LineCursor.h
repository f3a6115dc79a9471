#pragma once
// Walks the lines of a loaded text one at a time without copying them. The
// line last read is the current line: a rule that ends a section without
// using the line leaves it current for the rule that follows.
#include <string_view>

#include "datafile/DataFileGrammar.h"

namespace datafile {

class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Reads the next line (LF ends it, a CR just before the LF is dropped, a
    // last line without LF counts when not empty). False at the end of the
    // text; the current line is then missing.
    bool Next() {
        if (next_ >= text_.size()) {
            hasCurrent_ = false;
            current_ = {};
            return false;
        }
        std::size_t lf = text_.find('\n', next_);
        std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
        const std::size_t start = next_;
        next_ = lf == std::string_view::npos ? text_.size() : lf + 1;
        if (lf != std::string_view::npos && end > start && text_[end - 1] == '\r')
            --end;
        current_ = text_.substr(start, end - start);
        hasCurrent_ = true;
        ++number_;
        return true;
    }
    // Reads the next line, and the one after it when that one holds no text.
    void NextPassingOverBlank() {
        if (Next() && HoldsNoText(current_))
            Next();
    }
    // The line Next would read (empty at the end of the text); nothing is read.
    std::string_view PeekNext() const {
        LineCursor ahead = *this;
        ahead.Next();
        return ahead.Current();
    }
    bool HasCurrent() const { return hasCurrent_; }
    std::string_view Current() const { return current_; }
    // The current line's number, counted from 1.
    std::size_t LineNumber() const { return number_; }
    // Missing, or holding no text (a blank line, or one as a spreadsheet saves it): the end of a table.
    bool CurrentIsBlank() const { return !hasCurrent_ || HoldsNoText(current_); }

  private:
    std::string_view text_;
    std::size_t next_ = 0;
    std::string_view current_;
    std::size_t number_ = 0;
    bool hasCurrent_ = false;
};

} // namespace datafile
