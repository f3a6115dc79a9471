#pragma once
// The print dialog in tests.
#include "chart/Printer.h"
#include "testsupport/AnswerScript.h"

#include <optional>
#include <string>
#include <vector>

namespace chart {

// A script for tests: records each document's name; prints into the next PDF
// file given, else cancels; a file the print's rule refuses cancels too, as
// the user who cancels the dialog after the refusal.
class ScriptedPrintDialogs : public PrintDialogService {
  public:
    ScriptedPrintDialogs() { SetPrintDialogService(this); }
    ~ScriptedPrintDialogs() override { SetPrintDialogService(nullptr); }
    bool Choose(QPrinter& printer) override;
    void AnswerPdf(const std::string& path);
    void AnswerCancel();
    std::vector<std::string> Calls() const;

  private:
    platform::AnswerScript<std::string, std::optional<std::string>> script_;
};

} // namespace chart
