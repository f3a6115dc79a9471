#pragma once
// The ID list of a MANUAL template as typed in the dialog's multi-line edit:
// one ID per line, checked in the dialog's order. The dialog shows the
// message of the problem found.
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

enum class ManualIdProblem {
    None,
    TooLong,      // an ID of more than 20 characters: "IDS_MSG_ID_MAX_LENGTH_ERROR"
    TooMany,      // more than 255 IDs: "IDS_MSG_ARRAY_SIZE_TOO_LARGE" (177)
    BadCharacter, // other than "+", "-", 0-9, A-Z: "IDS_MSG_FILECREATE_VALUE_MANUAL_ID", focus on the list
    Blank,        // an empty line: "IDS_MSG_ID_CANNOT_BE_BLANK"
    Duplicate,    // "IDS_MSG_ID_DUPLICATE_STRING", " - " and the ID
};

struct ManualIdList {
    std::vector<std::string> ids; // complete only when problem is None
    ManualIdProblem problem = ManualIdProblem::None;
    std::string offendingId; // the ID with a bad character, or the duplicated one
};

constexpr std::size_t kMaxManualIdLength = 20;

// The edit's text with its lines separated by CR LF: a lone CR or LF (only a
// paste brings one) is a line break too.
std::string CrLfLines(std::string_view text);

ManualIdList ParseManualIdList(std::string_view text);

} // namespace filecreate
