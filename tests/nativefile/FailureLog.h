#pragma once
// Hears the failed field reads of a data-logger file, in order: "seek " or
// "read " for each.
#include <string>

#include "nativefile/InputFile.h"

class FailureLog {
  public:
    nativefile::InputFile::FailureListener Listener() {
        return [this](nativefile::InputFile::Result failure) {
            text_ += failure == nativefile::InputFile::Result::SeekError ? "seek " : "read ";
        };
    }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};
