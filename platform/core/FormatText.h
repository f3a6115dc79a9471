#pragma once
// Puts a value into a text from a language file. Such a text is outside
// input, so it is never used as a printf format: only its first "%s" or
// "%1" is replaced (its first count of them, for a text that names the
// value more than once), and every other "%" stays as it is.
#include "core/CString.h"

#include <string_view>

CString FormatText(std::string_view text, std::string_view value, int count = 1);
