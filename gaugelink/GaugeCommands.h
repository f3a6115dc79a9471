#pragma once
// The texts of the gauge's commands: the file commands, the user velocities
// and the reading. A command is ASCII without terminator, sent as one bulk
// write to 0x02.
#include "core/CString.h"

namespace gaugelink {

// Where a command points on the gauge. An older gauge has only
// "/dev/datalog"; a newer one has a storage ("Gage" or "sd") and a folder
// ("datalog", "export", "notes", "screenshots") chosen on the page.
struct GaugeSelection {
    bool newProtocol = false;
    CString storage;   // empty while the page has none
    CString folder;    // empty while the page has none
    CString mediaType; // the application's MediaType
};

// "dir /dev/datalog", "dir /dev/<folder>" or "dir /sd/<folder>".
CString DirectoryCommand(const GaugeSelection& selection);
// "read <folder path>/<base>" for a listed name (upper-cased here).
CString ReadCommand(const GaugeSelection& selection, const CString& listedName);
// "write <folder path>/<base>" for a host file name (upper-cased here).
CString WriteCommand(const GaugeSelection& selection, const CString& hostName);
// The screen picture: "read /sd/datalog/SCREEN".
CString ScreenCaptureCommand();
inline constexpr const char* kScreenCaptureName = "SCREEN.BMP";
// "get user <name> <unit>": a user velocity in a unit.
CString UserVelocityQueryCommand(const CString& name, const CString& unit);
// "set user <name> <value> <unit>": stores a user velocity.
CString UserVelocityStoreCommand(const CString& name, const CString& value, const CString& unit);
// "get thk": the gauge sends its reading.
CString ThicknessQueryCommand();

// The upper-cased name cut before the first ".CSV", ".BIN", ".BMP" or ".TXT"
// (in this order of preference) that lies after the first character.
CString ReadCommandBase(const CString& upperName);
// The upper-cased name cut before its first ".CSV".
CString WriteCommandBase(const CString& upperName);

} // namespace gaugelink
