#include "chart/Printer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <atomic>

#include "core/MessageBox.h"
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

bool ScriptedPrintDialogs::Choose(QPrinter& printer) {
    const std::optional<std::string> pdf = script_.Next(printer.docName().toStdString());
    if (!pdf)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(*pdf));
    return true;
}

void ScriptedPrintDialogs::AnswerPdf(const std::string& path) {
    script_.Push(path);
}

void ScriptedPrintDialogs::AnswerCancel() {
    script_.Push(std::nullopt);
}

std::vector<std::string> ScriptedPrintDialogs::Calls() const {
    return script_.Calls();
}

bool PrintImage(const std::string& documentName, const QImage& image) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(documentName));
    printer.setPageOrientation(image.width() > image.height() ? QPageLayout::Landscape
                                                              : QPageLayout::Portrait);
    PrintDialogService* service = g_service.load();
    if (!service || !service->Choose(printer))
        return false;
    if (Printed(printer, Paint(printer, image)))
        return true;
    AfxMessageBox(g_failureText ? g_failureText() : std::string("Printing failed"), MB_ICONERROR);
    return false;
}

} // namespace chart
