/*
 * Serves the custom point presets from two fixed tables: a name list for the dialogs' pattern
 * list, which includes "Manual", and a points table with no "Manual" row, so looking up "Manual"
 * falls through to nullopt. It also joins names for display and picks the outermost non-empty
 * names.
 */
#include "filecreate/CustomPoints.h"

#include "core/Ascii.h"

namespace filecreate {

namespace {

// List order only; every name here except "Manual" must match a name in kPresets for
// CustomPointPreset to find it.
constexpr const char* kPresetNames[] = {"Degree", "LCR", "LCRB", "LR", "Manual", "NESW", "TBLR"};

struct Preset {
    const char* name;
    std::initializer_list<const char*> points;
};

const Preset kPresets[] = {
    {"Degree", {"0", "90", "180", "270"}},           {"LCR", {"Left", "Center", "Right"}},
    {"LCRB", {"Left", "Center", "Right", "Bottom"}}, {"LR", {"Left", "Right"}},
    {"NESW", {"North", "East", "South", "West"}},    {"TBLR", {"Top", "Bottom", "Left", "Right"}},
};

} // namespace

std::span<const char* const> CustomPointPresetNames() {
    return kPresetNames;
}

// Linear scan that ignores case: "lcr" gives {"Left", "Center", "Right"}.
std::optional<std::vector<std::string>> CustomPointPreset(std::string_view preset) {
    for (const auto& p : kPresets)
        if (ascii::EqualsNoCase(p.name, preset))
            return std::vector<std::string>(p.points.begin(), p.points.end());
    return std::nullopt;
}

std::string CustomPointListText(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The dash goes only between names: {"Left", "Right"} gives "Left-Right", and an empty
        // vector gives "".
        if (i > 0)
            text += '-';
        text += names[i];
    }
    return text;
}

std::string FirstCustomPoint(const std::vector<std::string>& names) {
    // Empty names are skipped, so {"", "A", "B", ""} gives "A" here and "B" from LastCustomPoint.
    for (const auto& n : names)
        if (!n.empty())
            return n;
    return {};
}

std::string LastCustomPoint(const std::vector<std::string>& names) {
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        if (!it->empty())
            return *it;
    return {};
}

} // namespace filecreate
