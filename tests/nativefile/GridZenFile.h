#pragma once
// Large data-logger files for the benchmarks and the tests that need a long
// conversion: a 2D corrosion-gauge file of kGridRows rows, every position a
// reading, each with its own A-scan block when asked.
#include <cstdint>
#include <filesystem>

inline constexpr std::uint32_t kGridRows = 500;

// Writes the file of kGridRows x columns readings and returns its path.
std::filesystem::path WriteGridZenFile(const std::filesystem::path& path, std::uint32_t columns, bool aScans);
