#pragma once
// The gauge's two user velocities over the command protocol: "get user
// <name> <unit>" asks for one, "set user <name> <value> <unit>" stores one.
// Each command is sent with one retry; its reply is every packet until a
// read fails, less the packets that end with the end-mark byte 0xFF (the
// gauge core's answer). Runs on the caller's thread and shows nothing; the
// gauge must be open.
#include "core/CString.h"
#include "gaugelink/GaugeConnection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools::velocity {

inline constexpr const char* kVelocity1 = "velocity1";
inline constexpr const char* kVelocity2 = "velocity2";
// The entries of both unit lists.
inline const std::vector<std::string> kUnitEntries{"in/us", "m/s"};

// A reply "<value> <unit>": the text before its first space and the text
// after it; nullopt when the reply holds no space after its first character.
struct VelocityReply {
    std::string value;
    std::string unit;
};
std::optional<VelocityReply> ParseVelocityReply(std::string_view reply);

// The first entry that begins with unit, ignoring case; -1 when none does.
int FindUnitEntry(const std::vector<std::string>& entries, std::string_view unit);

class VelocityExchange {
  public:
    explicit VelocityExchange(gaugelink::GaugeConnection& connection) : connection_(connection) {}

    // The reply to "get user <name> <unit>" (empty when none came whole);
    // nullopt when the command could not be written.
    std::optional<std::string> Query(const CString& name, const CString& unit);
    // Sends "set user <name> <value> <unit>" and reads its reply; false when
    // the command could not be written.
    bool Store(const CString& name, const CString& value, const CString& unit);

  private:
    // The reply to the command, or nullopt when it could not be written.
    std::optional<std::string> Exchange(const CString& command);

    gaugelink::GaugeConnection& connection_;
};

} // namespace tools::velocity
