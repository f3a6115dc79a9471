#pragma once
// Printing through the print dialog, one replaceable service like the file
// dialogs: the program installs the real dialog (which offers a PDF file
// when the machine has no printer), tests install a script that prints into
// PDF files. Without a service every print is cancelled.
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <optional>
#include <string>
#include <vector>

#include "core/AnswerScript.h"

namespace chart {

class PrintDialogService {
  public:
    virtual ~PrintDialogService() = default;
    // Lets the user choose where the printer's document goes; false when cancelled.
    virtual bool Choose(QPrinter& printer) = 0;
};

void SetPrintDialogService(PrintDialogService* service);

class QtPrintDialogs : public PrintDialogService {
  public:
    bool Choose(QPrinter& printer) override;
};

// A script for tests: records each document's name; prints into the next PDF
// file given, else cancels.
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

enum class PageFit { KeepAspect, Stretch };

// Prints the image on one page, scaled to the page, where the print dialog
// says; a printer that cannot start says "Printing failed" in a message box.
// True when printed.
bool PrintImage(const std::string& documentName, const QImage& image, PageFit fit,
                QPageLayout::Orientation orientation);

} // namespace chart
