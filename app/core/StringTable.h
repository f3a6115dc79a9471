#pragma once
// The program's built-in English strings and the message keys that the
// language tables load, each with its built-in string id.
#include "core/CString.h"

#include <span>
#include <string_view>

namespace app {

// The English text of a built-in string id; empty for an unknown id.
CString LoadBuiltInString(int id);

struct MessageKey {
    std::string_view key;
    int builtInId; // kNoBuiltInString when the key has no English text
};

// Every message key that Language.ini may give, in load order.
std::span<const MessageKey> MessageKeys();

} // namespace app
