#pragma once
// Where printing goes: the system's default printer, or a PDF file (tests).
#include <QImage>
#include <QPrinter>
#include <memory>
#include <string>

namespace chart {

// Prints into that PDF file from now on; an empty path goes back to the
// default printer.
void SetPrintToFile(const std::string& pdfPath);

// A printer for one document, or nullptr when there is no printer to use.
std::unique_ptr<QPrinter> OpenDefaultPrinter(const std::string& documentName);

enum class PageFit { KeepAspect, Stretch };

// Prints the image on one page, scaled to the page; false when the printer
// could not start.
bool PrintImage(QPrinter& printer, const QImage& image, PageFit fit);

} // namespace chart
