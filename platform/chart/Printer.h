#pragma once
// Printing through the print dialog, one replaceable service like the file
// dialogs: the program installs the real dialog (which offers a PDF file
// when the machine has no printer), tests install a script (tests/support)
// that prints into PDF files. Without a service every print is cancelled.
#include <QImage>
#include <QPrinter>
#include <functional>
#include <string>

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

// The text of the message box of a failed print, asked for when a print
// fails: the program's root installs its language's; without one (or with an
// empty function) it is "Printing failed".
void SetPrintFailureText(std::function<std::string()> text);

// Prints the image on one page, as every picture of a screen is printed:
// landscape when wider than tall, scaled to fit the page with its shape kept;
// where the print dialog says. A print that did not come out whole (the
// printer failed, a file it printed into was not written to its end) says so
// in a message box (SetPrintFailureText) and leaves no file under the chosen
// name (an earlier one stays as it was). True when printed.
bool PrintImage(const std::string& documentName, const QImage& image);

} // namespace chart
