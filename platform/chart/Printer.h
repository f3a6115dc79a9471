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
    // Lets the user choose where the printer's document goes; false when
    // cancelled. A file chosen is taken only when the print's rule allows it
    // (SetPrintTargetCheck), asked before anything opens that name.
    virtual bool Choose(QPrinter& printer) = 0;
};

// The rule a print follows at the file the user chose to print into: true
// to print into it. The program's root installs the rule of its writers,
// with their boxes (the refusal that names what stands there, the overwrite
// question); without one, what platform::CheckWriteTarget refuses (a folder,
// FIFO, device or socket, a file the user may not write) is refused without
// a word, and the rest printed into.
void SetPrintTargetCheck(std::function<bool(const std::string& path)> check);
// That rule, asked by every dialog before it takes the file.
bool MayPrintInto(const std::string& path);

void SetPrintDialogService(PrintDialogService* service);

// Qt's print dialog. A relative file name typed into it prints below the
// home folder, as Qt's dialog takes it, whatever the current directory; the
// print's rule is asked about that file.
class QtPrintDialogs : public PrintDialogService {
  public:
    bool Choose(QPrinter& printer) override;
};

// The texts of the box of a failed print: "Printing failed", then the file it
// printed into and why: its folder does not exist, no file can be made in
// that folder, or the file did not come out whole (a full disk). A printer
// that failed is told with the first alone.
enum class PrintText { Failed, NoFolder, NotWritable, NotWhole };

// Asked for when a print fails: the program's root installs its language's;
// without one (or for an empty text) they are English.
void SetPrintTexts(std::function<std::string(PrintText)> text);

// Prints the image on one page, as every picture of a screen is printed:
// landscape when wider than tall, scaled to fit the page with its shape kept;
// where the print dialog says. A print that did not come out whole (the
// printer failed, a file it printed into was not written to its end) says so
// in a message box naming the file and why (SetPrintTexts) and leaves no file
// under the chosen name (an earlier one stays as it was). True when printed.
bool PrintImage(const std::string& documentName, const QImage& image);

} // namespace chart
