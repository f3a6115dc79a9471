#pragma once
// Image bytes for the upgrade tests, and blocks as the gauge expects them.
#include <cstddef>
#include <string>

// Distinct bytes, 0x00 and 0xFF included.
inline std::string Pattern(std::size_t size, int seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + std::size_t(seed) * 13) & 0xFF);
    return bytes;
}

// The data, then its byte sum (16 bits, high byte first).
inline std::string WithSum(std::string data) {
    unsigned sum = 0;
    for (unsigned char c : data)
        sum = (sum + c) & 0xFFFF;
    data += char(sum >> 8);
    data += char(sum & 0xFF);
    return data;
}
