/*
 * Decides whether a name joined to a folder stays inside it, by rejecting empty and dot names,
 * separators and control bytes.
 */
#include "core/FileName.h"

#include "core/Ascii.h"

namespace platform {

bool StaysInFolder(std::string_view name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || ascii::IsControl(c))
            return false;
    return true;
}

} // namespace platform
