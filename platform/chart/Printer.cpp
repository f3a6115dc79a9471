#include "chart/Printer.h"

#include <QPainter>
#include <QPrinterInfo>

namespace chart {

namespace {
std::string& PrintFile() {
    static std::string path;
    return path;
}
} // namespace

void SetPrintToFile(const std::string& pdfPath) {
    PrintFile() = pdfPath;
}

std::unique_ptr<QPrinter> OpenDefaultPrinter(const std::string& documentName) {
    std::unique_ptr<QPrinter> printer;
    if (!PrintFile().empty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(PrintFile()));
    } else {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    printer->setDocName(QString::fromStdString(documentName));
    return printer;
}

bool PrintImage(QPrinter& printer, const QImage& image, PageFit fit) {
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer))
        return false;
    QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    page.moveTo(0, 0);
    QSizeF size = image.size().toSizeF() / image.devicePixelRatio();
    if (fit == PageFit::KeepAspect)
        size.scale(page.size(), Qt::KeepAspectRatio);
    else
        size = page.size();
    QRectF target(page.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

} // namespace chart
