/*
 * Answers print dialogs from a script: each call logs the document's name and takes the next
 * queued answer, which is either a PDF path or a cancel.
 */
#include "testsupport/ScriptedPrintDialogs.h"

namespace chart {

bool ScriptedPrintDialogs::Choose(QPrinter& printer) {
    const std::optional<std::string> pdf = script_.Next(printer.docName().toStdString());
    // A queued cancel, or a path that MayPrintInto refuses, returns false and leaves the printer
    // untouched.
    if (!pdf || !MayPrintInto(*pdf))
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

} // namespace chart
