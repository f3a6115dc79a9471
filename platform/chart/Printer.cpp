#include "chart/Printer.h"

#include <QPainter>
#include <QPrintDialog>
#include <atomic>

#include "core/MessageBox.h"
#include "ui/ModalOwner.h"

namespace chart {

namespace {
std::atomic<PrintDialogService*> g_service{nullptr};

bool Paint(QPrinter& printer, const QImage& image, PageFit fit) {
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
} // namespace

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

bool PrintImage(const std::string& documentName, const QImage& image, PageFit fit,
                QPageLayout::Orientation orientation) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(documentName));
    printer.setPageOrientation(orientation);
    PrintDialogService* service = g_service.load();
    if (!service || !service->Choose(printer))
        return false;
    if (Paint(printer, image, fit))
        return true;
    AfxMessageBox("Printing failed", MB_ICONERROR);
    return false;
}

} // namespace chart
