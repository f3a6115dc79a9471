#pragma once
// Custom point names of the LINEAR+CPT, 2D+CPT and BOILER templates: the
// named presets of the dialogs' pattern list, and the first and last name a
// template's start and end cells take.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace filecreate {

// The preset names in list order: "Degree", "LCR", "LCRB", "LR", "Manual",
// "NESW", "TBLR".
std::span<const char* const> CustomPointPresetNames();

// The names of a preset (ignoring case); nullopt for "Manual", whose names the
// user types, and for an unknown preset.
std::optional<std::vector<std::string>> CustomPointPreset(std::string_view preset);

// The names joined by "-", as the dialogs show them ("0-90-180-270").
std::string CustomPointListText(const std::vector<std::string>& names);

// The first and the last non-empty name; empty when there is none.
std::string FirstCustomPoint(const std::vector<std::string>& names);
std::string LastCustomPoint(const std::vector<std::string>& names);

} // namespace filecreate
