/*
 * Builds the Outcome values that transfers return and decides whether a write may go ahead.
 * StopBeforeWriting acts on app::CheckWriteTarget: it lets the write go on at once, asks through
 * the OverwriteQuestion and returns Declined on a no, or refuses with RefusedWriteTarget's
 * message.
 */
#include "TransferOutcome.h"

#include "app/core/FileWork.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/StringIds.h"
#include "core/MessageBox.h"

namespace transfer {

std::string Outcome::Text(const std::string& messageText) const {
    return messageText + separator + subject;
}

Outcome OpenFailed(const std::string& subject) {
    return {Result::Failed, "IDS_ERR_FILEOPEN", app::IDS_ERR_FILEOPEN, subject, " - ", MB_OK | MB_ICONERROR};
}

// Only TooLarge adds LargerThanReason(limit) after the subject; every other failure shows the bare
// subject as an open failure.
Outcome ReadFailed(const std::string& subject, platform::ReadFailure failure, std::size_t limit) {
    return OpenFailed(failure == platform::ReadFailure::TooLarge ? subject + app::LargerThanReason(limit)
                                                                 : subject);
}

Outcome DeclinedOverwrite() {
    return {Result::Declined, "", 0, "", "", 0};
}

std::optional<Outcome> RefusedWriteTarget(const std::string& path) {
    if (app::CheckWriteTarget(path) != app::WriteTarget::Refuse)
        return std::nullopt;
    app::WriteRefusal refusal = app::WriteRefusalAt(path);
    return Outcome{Result::Refused,     refusal.key, refusal.builtInId, std::move(refusal.subject), " ",
                   MB_OK | MB_ICONERROR};
}

std::optional<Outcome> StopBeforeWriting(const std::string& path, const OverwriteQuestion& overwrite,
                                         bool askEvenWhenEmpty) {
    switch (app::CheckWriteTarget(path, askEvenWhenEmpty)) {
    case app::WriteTarget::Write:
        break;
    case app::WriteTarget::Ask:
        if (!overwrite(path))
            return DeclinedOverwrite();
        break;
    case app::WriteTarget::Refuse:
        return RefusedWriteTarget(path);
    }
    return std::nullopt;
}

// rfind gives npos when there is no ".", and substr up to npos keeps the whole name: "NOTES" gives
// "NOTES.CSV", and "A.B.DAT" gives "A.B.CSV".
std::string ReplaceExtension(const std::string& name, const std::string& extension) {
    return name.substr(0, name.rfind('.')) + extension;
}

} // namespace transfer
