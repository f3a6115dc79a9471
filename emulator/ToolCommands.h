#pragma once
// What a data gauge answers on the terminal and the user-velocity page:
//   "ver"                              its name and version, a text reply
//   "echo <bytes>"                     the bytes back as a text reply (any length, any bytes)
//   "get user <velocity> <unit>"       "<value> <unit>" as a text reply
//   "set user <velocity> <value> <unit>" stores it, answers "OK"
//   any other command that the file commands do not know: "ERROR"
// Text replies end with the end mark as the gauge is set (own packet,
// glued, none). Velocities are kept in m/s; "in/us" converts (1 in/us =
// 25400 m/s); a velocity or unit the gauge does not know gets "ERROR".
#include "emulator/Gauge.h"

#include <map>
#include <memory>
#include <string>

namespace gaugeemu {

struct UserVelocities {
    std::map<std::string, double> metresPerSecond{{"velocity1", 5920.0}, {"velocity2", 3230.0}};
    std::string version = "ZX-5 V2.10";
};

// Adds the terminal and velocity commands to the gauge; the returned state
// is the gauge's (tests read and change it under the emulator's lock).
std::shared_ptr<UserVelocities> AddToolCommands(Gauge& gauge);

} // namespace gaugeemu
