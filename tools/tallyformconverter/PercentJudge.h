#pragma once
// How the older converter's console is read: it prints its progress as
// numbers from 0 to 100, the first output beginning with '0'. A first chunk
// that does not is its error text: shown in a box, and the run fails. The
// run succeeds only when the program printed progress and no error.
#include "tools/convertershared/OutputJudge.h"

namespace tools::tallyformconverter {

class PercentJudge : public convertershared::OutputJudge {
  public:
    convertershared::AfterChunk Take(std::string_view chunk, convertershared::RunView& view) override;
    bool OutputTellsSuccess() const override { return !failed_ && counter_ > 0; }

  private:
    int counter_ = 0; // the chunks taken as progress
    bool failed_ = false;
};

} // namespace tools::tallyformconverter
