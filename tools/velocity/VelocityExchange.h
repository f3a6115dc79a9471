#pragma once
// The gauge's two user velocities over the command protocol: "get user
// <name> <unit>" asks for one, "set user <name> <value> <unit>" stores one.
// Each command is sent with one retry; its reply is the gauge core's answer
// (its text up to the end mark, glued to the text or in a packet of its own,
// read until the gauge falls silent), used only when it came whole. Runs on
// the caller's thread and shows nothing; the gauge must be open.
#include "core/CString.h"
#include "gaugelink/GaugeConnection.h"

#include <functional>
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

// The first entry that begins with unit, ignoring case; -1 when none does
// or unit is empty.
int FindUnitEntry(const std::vector<std::string>& entries, std::string_view unit);

// How one command's exchange ended.
enum class ExchangeEnd {
    Answered, // a whole reply came
    NotSent,  // the command could not be written, also after the retry
    NoReply,  // no whole reply came (cut off, lost, or none): nothing of it counts
    Refused,  // the gauge answered "ERROR..."
    // No whole reply came, and the gauge did not stop sending after it: it is
    // given up (closed), and nothing more may be asked of it.
    GaugeNeverQuiet,
};

struct Exchanged {
    CString command;
    ExchangeEnd end = ExchangeEnd::NotSent;
    std::string reply; // the whole reply's text (Answered, Refused)
};

class VelocityExchange {
  public:
    // onRead hears every read of a reply (a page keeps its window painted).
    explicit VelocityExchange(gaugelink::GaugeConnection& connection, std::function<void()> onRead = nullptr)
        : connection_(connection), onRead_(std::move(onRead)) {}

    // "get user <name> <unit>".
    Exchanged Query(const CString& name, const CString& unit);
    // "set user <name> <value> <unit>".
    Exchanged Store(const CString& name, const CString& value, const CString& unit);

  private:
    // After a reply that did not come whole, the gauge is drained: what it
    // still sends of it must not open the next command's reply.
    Exchanged Exchange(const CString& command);

    gaugelink::GaugeConnection& connection_;
    std::function<void()> onRead_;
};

} // namespace tools::velocity
