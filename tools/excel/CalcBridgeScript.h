#pragma once
// The bridge's Python source (calc_bridge.py), built into the program.
namespace tools::excel {
extern const char* const kCalcBridgeScript;
}
