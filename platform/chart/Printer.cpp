#include "chart/Printer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <atomic>
#include <cerrno>

#include "core/Folders.h"
#include "core/MessageBox.h"
#include "core/RegularFile.h"
#include "core/WholeFile.h"
#include "ui/ModalOwner.h"

namespace chart {

namespace {
std::atomic<PrintDialogService*> g_service{nullptr};
// Set by the program's root before any window, read on the window thread.
std::function<bool(const std::string&)> g_targetCheck;
std::function<std::string(PrintText)> g_texts;

std::string Text(PrintText text) {
    if (std::string own = g_texts ? g_texts(text) : std::string(); !own.empty())
        return own;
    switch (text) {
    case PrintText::NoFolder:
        return "its folder does not exist";
    case PrintText::NotWritable:
        return "no file can be made in its folder";
    case PrintText::NotWhole:
        return "the file did not come out whole (is the disk full?)";
    case PrintText::Failed:
        break;
    }
    return "Printing failed";
}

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
// (a full disk) does not.
bool HoldsWholePdf(const QString& path) {
    constexpr off_t kTail = 32;
    const int fd = platform::OpenRegularFile(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    char tail[kTail];
    const bool read =
        ::fstat(fd, &st) == 0 && st.st_size >= kTail && ::pread(fd, tail, kTail, st.st_size - kTail) == kTail;
    ::close(fd);
    return read && QByteArray(tail, kTail).trimmed().endsWith("%%EOF");
}

// Qt reports a failed write only on its stderr, so the printer's state and
// the file are asked too.
bool Printed(const QPrinter& printer, bool painterEnded) {
    if (!painterEnded || printer.printerState() == QPrinter::Error)
        return false;
    return printer.outputFileName().isEmpty() || HoldsWholePdf(printer.outputFileName());
}

// A file is printed into the write-whole helper's temporary file beside it,
// renamed into place only when it came out whole: a failed print (a full
// disk) leaves no cut file under the chosen name, and an earlier file of that
// name as it was. What stands at the name was asked about when it was chosen
// (MayPrintInto); the rename replaces it without opening it. Why it failed,
// or nothing when printed.
std::optional<PrintText> PrintWhole(QPrinter& printer, const QImage& image) {
    const QString name = printer.outputFileName();
    if (name.isEmpty())
        return Printed(printer, Paint(printer, image)) ? std::nullopt : std::optional(PrintText::Failed);
    platform::WholeFileWriter file(QFile::encodeName(name).toStdString());
    if (!file.Open())
        return file.ErrorNumber() == ENOENT || file.ErrorNumber() == ENOTDIR ? PrintText::NoFolder
                                                                             : PrintText::NotWritable;
    printer.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file.TemporaryPath())));
    const bool whole = Printed(printer, Paint(printer, image));
    printer.setOutputFileName(name);
    if (!whole || !file.Commit())
        return PrintText::NotWhole;
    return std::nullopt;
}

std::string FailureText(PrintText why, const QString& path) {
    std::string text = Text(PrintText::Failed);
    if (why != PrintText::Failed)
        text += " - " + QFile::encodeName(path).toStdString() + ": " + Text(why);
    return text;
}

// The file Qt's dialog prints into: a relative name is taken in the home folder.
QString DialogFilePath(const QString& typed) {
    return QDir::isRelativePath(typed) ? QDir::homePath() + u'/' + typed : typed;
}

// Qt's dialog opens the file chosen when Print is clicked (a FIFO there holds
// the window until a reader comes) and asks its own question about a file
// there: Print asks the print's rule in their place, before anything opens
// the name, and takes the choice itself. A printer chosen goes through Qt's
// own checks.
void TakeFileChoiceByThePrintsRule(QPrintDialog& dialog) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!buttons || !fileName)
        return;
    QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, nullptr);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, fileName] {
        if (!fileName->isEnabled()) {
            if (!QMetaObject::invokeMethod(&dialog, "_q_checkFields"))
                dialog.accept();
        } else if (MayPrintInto(QFile::encodeName(DialogFilePath(fileName->text())).toStdString())) {
            dialog.accept();
        }
    });
}
} // namespace

bool MayPrintInto(const std::string& path) {
    if (g_targetCheck)
        return g_targetCheck(path);
    return platform::CheckWriteTarget(path, true) != platform::WriteTarget::Refuse;
}

void SetPrintTargetCheck(std::function<bool(const std::string& path)> check) {
    g_targetCheck = std::move(check);
}

void SetPrintTexts(std::function<std::string(PrintText)> text) {
    g_texts = std::move(text);
}

void SetPrintDialogService(PrintDialogService* service) {
    g_service.store(service);
}

bool QtPrintDialogs::Choose(QPrinter& printer) {
    const ui::ModalOwner returnTo;
    QPrintDialog dialog(&printer, returnTo.Window());
    TakeFileChoiceByThePrintsRule(dialog);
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
    const std::optional<PrintText> failure = PrintWhole(printer, image);
    if (!failure)
        return true;
    AfxMessageBox(FailureText(*failure, printer.outputFileName()), MB_ICONERROR);
    return false;
}

} // namespace chart
