#pragma once
// The bridge's Python source (calc_bridge.py), built into the program.
namespace tools::livereadings {
extern const char* const kCalcBridgeScript;
}
