/*
 * Turns recorded Call entries into readable lines and filters a transcript by call name or
 * endpoint, keeping transcript order. Describe prints only the fields a call uses: the endpoint
 * and value when they are not negative, size and timeout for bulk calls, then the result and any
 * quoted bytes.
 */
#include "emulator/Transcript.h"

#include <cstdio>

namespace gaugeemu {

std::string QuoteBytes(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        // Quote and backslash are escaped like non-printable bytes, so the quoted text is never
        // ambiguous; CR becomes \x0D.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

std::string Describe(const Call& call) {
    std::string line = call.name;
    char buf[96];
    // A negative endpoint means the call has none. A 3-byte bulk write to 0x02 gives
    // usb_bulk_write ep=0x02 size=3 timeout=1000 -> 3 "abc".
    if (call.endpoint >= 0) {
        std::snprintf(buf, sizeof buf, " ep=0x%02X", call.endpoint);
        line += buf;
    }
    if (call.value >= 0)
        line += " value=" + std::to_string(call.value);
    if (call.name == "usb_bulk_read" || call.name == "usb_bulk_write") {
        std::snprintf(buf, sizeof buf, " size=%d timeout=%d", call.size, call.timeout);
        line += buf;
    }
    line += " -> " + std::to_string(call.result);
    if (!call.bytes.empty())
        line += " " + QuoteBytes(call.bytes);
    return line;
}

std::vector<std::string> Names(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    names.reserve(calls.size());
    for (const auto& c : calls)
        names.push_back(c.name);
    return names;
}

std::vector<Call> Only(const std::vector<Call>& calls, const std::string& name) {
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.name == name)
            out.push_back(c);
    return out;
}

// Keeps the bytes of every try, including tries whose result was an error.
std::vector<std::string> BulkWrites(const std::vector<Call>& calls, int endpoint) {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.name == "usb_bulk_write" && c.endpoint == endpoint)
            out.push_back(c.bytes);
    return out;
}

// Matches by name only, so every open, configuration, claim, reset, release and close appears in
// call order.
std::vector<std::string> Lifecycle(const std::vector<Call>& calls) {
    std::vector<std::string> names;
    for (const auto& c : calls) {
        if (c.name == "usb_open" || c.name == "usb_close" || c.name == "usb_set_configuration" ||
            c.name == "usb_claim_interface" || c.name == "usb_release_interface" || c.name == "usb_reset")
            names.push_back(c.name);
    }
    return names;
}

} // namespace gaugeemu
