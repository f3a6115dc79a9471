#include "chart/Printer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <atomic>
#include <filesystem>

#include "core/MessageBox.h"
#include "core/WholeFile.h"
#include "ui/ModalOwner.h"

namespace chart {

namespace {
std::atomic<PrintDialogService*> g_service{nullptr};
// Set by the program's root before any window, read on the window thread.
std::function<std::string()> g_failureText;

bool Paint(QPrinter& printer, const QImage& image) {
    QPainter painter;
    if (image.isNull() || !painter.begin(&printer))
        return false;
    QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    page.moveTo(0, 0);
    QSizeF size = image.size().toSizeF() / image.devicePixelRatio();
    size.scale(page.size(), Qt::KeepAspectRatio);
    QRectF target(page.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return painter.end();
}

// A printer writes a file as PDF, which ends with this mark; a file cut short
// (a full disk, a device that keeps nothing) does not.
bool HoldsWholePdf(const QString& path) {
    constexpr qint64 kTail = 32;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() < kTail)
        return false;
    return file.seek(file.size() - kTail) && file.read(kTail).trimmed().endsWith("%%EOF");
}

// Qt reports a failed write only on its stderr, so the printer's state and
// the file are asked too.
bool Printed(const QPrinter& printer, bool painterEnded) {
    if (!painterEnded || printer.printerState() == QPrinter::Error)
        return false;
    return printer.outputFileName().isEmpty() || HoldsWholePdf(printer.outputFileName());
}

// A name that is a device, a FIFO or a folder is printed into as it is.
bool NamesAFileToPrintInto(const QString& name) {
    if (name.isEmpty())
        return false;
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(QFile::encodeName(name).toStdString(), error);
    return !std::filesystem::exists(status) || std::filesystem::is_regular_file(status) ||
           std::filesystem::is_symlink(status);
}

// A file is printed into the write-whole helper's temporary file beside it,
// renamed into place only when it came out whole: a failed print (a full
// disk) leaves no cut file under the chosen name, and an earlier file of that
// name as it was.
bool PrintWhole(QPrinter& printer, const QImage& image) {
    const QString name = printer.outputFileName();
    if (!NamesAFileToPrintInto(name))
        return Printed(printer, Paint(printer, image));
    platform::WholeFileWriter file(QFile::encodeName(name).toStdString());
    if (!file.Open())
        return false;
    printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file.TemporaryPath())));
    const bool whole = Printed(printer, Paint(printer, image));
    printer.setOutputFileName(name);
    return whole && file.Commit();
}
} // namespace

void SetPrintFailureText(std::function<std::string()> text) {
    g_failureText = std::move(text);
}

void SetPrintDialogService(PrintDialogService* service) {
    g_service.store(service);
}

bool QtPrintDialogs::Choose(QPrinter& printer) {
    const ui::ModalOwner returnTo;
    QPrintDialog dialog(&printer, returnTo.Window());
    return dialog.exec() == QDialog::Accepted;
}

bool PrintImage(const std::string& documentName, const QImage& image) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(documentName));
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    PrintDialogService* service = g_service.load();
    if (!service || !service->Choose(printer))
        return false;
    if (PrintWhole(printer, image))
        return true;
    AfxMessageBox(g_failureText ? g_failureText() : std::string("Printing failed"), MB_ICONERROR);
    return false;
}

} // namespace chart
