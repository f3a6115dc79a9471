#pragma once
// The record of every libusb call the program made on the emulator, with the
// bytes that went each way, so tests can assert exactly what was sent.
#include <cstddef>
#include <string>
#include <vector>

namespace gaugeemu {

struct Call {
    std::string name;  // the libusb function, e.g. "usb_bulk_write"
    int endpoint = -1; // bulk calls, clear halt, reset endpoint
    int value = -1;    // configuration, interface or debug level
    int size = 0;      // bytes asked for (read) or given (write)
    int timeout = 0;   // ms of bulk calls
    int result = 0;    // what the call returned (open: 1 for a handle, 0 for none)
    std::string bytes; // written bytes, or the bytes a read returned
};

// One line for a person: name, arguments, result and the bytes quoted with
// non-printable bytes as \xHH.
std::string Describe(const Call& call);
std::string QuoteBytes(const std::string& bytes);

// Filters over a transcript.
std::vector<std::string> Names(const std::vector<Call>& calls);
std::vector<Call> Only(const std::vector<Call>& calls, const std::string& name);
// The bytes of every bulk write to one endpoint, as sent (failed tries included).
std::vector<std::string> BulkWrites(const std::vector<Call>& calls, int endpoint);
// Names without the enumeration calls and without reads and writes: the
// connection's life (open, configuration, claim, reset, release, close).
std::vector<std::string> Lifecycle(const std::vector<Call>& calls);

} // namespace gaugeemu
