/*
 * Sends firmware to a gauge through a local CGageUsbDevice. Because its handle is class-wide, the
 * global connection is closed first. SendRawImage streams a file in packets to the first accepted
 * gauge. SendImageWithBootLoader first streams the boot image that way and waits five seconds. It
 * then reopens the gauge and answers each block request from the image until the image runs out,
 * ending with "term" and a reset. Image counts the bytes read so that a short read at the file's
 * end can be told from a failed one.
 */
#include "GageFirmware.h"

#include "GageClock.h"
#include "GageConnection.h"
#include "Varnlink.h"
#include "core/RegularFile.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace varnlink {

namespace {

struct Image {
    platform::RegularFileReader file;
    std::int64_t size = 0;
    std::int64_t position = 0;

    // Reads up to want bytes. Fewer than asked is the image's end; a read
    // that stops before the end is a failure (nullopt).
    std::optional<std::size_t> Read(char* into, std::size_t want) {
        const std::size_t got = file.Read(into, want);
        position += std::int64_t(got);
        // Example: with size 100 and position 36, asking 64 and getting 64 leaves position 100, so
        // the image has ended and 64 is returned. Getting only 20 leaves 56, which is below 100,
        // so the read fails.
        if (got < want && (file.Failed() || position < size))
            return std::nullopt;
        return got;
    }
};

// A regular file opened for binary reading, or nullopt.
std::optional<Image> OpenImage(const char* path) {
    if (!path || !*path)
        return std::nullopt;
    Image image{platform::RegularFileReader(path)};
    image.size = image.file.Size();
    if (image.size < 0)
        return std::nullopt;
    return image;
}

bool WriteAll(CGageUsbDevice& device, int endpoint, const char* data, int length) {
    return device.Write(endpoint, data, length) == length;
}

int StreamRaw(CGageUsbDevice& device, Image& image) {
    long written = 0;
    char packet[CGageUsbDevice::kPacketSize + 1];
    while (image.position < image.size) {
        std::memset(packet, 0, sizeof packet);
        const auto got = image.Read(packet, CGageUsbDevice::kPacketSize);
        if (!got || *got == 0)
            return GAGE_ERR_FILE;
        // When a write breaks off after at least 100000 bytes have gone, the stream counts as
        // sent, because the gauge has restarted into its loader. An earlier break is -1003.
        if (!WriteAll(device, kFirmwareDataEndpoint, packet, int(*got)))
            return written >= kBootLoaderStartedBytes ? GAGE_OK : GAGE_ERR_SEND_FAILED;
        written += long(*got);
    }
    return GAGE_OK;
}

// The text of the first of up to five reads that brings something.
std::optional<std::string> ReadRequest(CGageUsbDevice& device) {
    char packet[CGageUsbDevice::kReadBufferSize];
    for (int i = 0; i < kRequestReads; ++i) {
        // std::string(packet) stops at the first 0 byte, and Read appends one after the packet.
        if (device.Read(packet) > 0)
            return std::string(packet);
        CurrentGageClock().SleepMs(kPauseAfterEmptyRequestMs);
    }
    return std::nullopt;
}

std::string_view FirstWord(std::string_view reply) {
    return reply.substr(0, reply.find(' '));
}

int SendBlocks(CGageUsbDevice& device, Image& image) {
    static const std::string init = "init";
    if (!WriteAll(device, CGageUsbDevice::kCommandEndpoint, init.data(), int(init.size())))
        return GAGE_ERR_SEND_FAILED;
    CurrentGageClock().SleepMs(kPauseAfterInitMs);
    for (bool exhausted = false; !exhausted;) {
        const auto request = ReadRequest(device);
        const int n = request ? ParseBlockRequest(*request) : 0;
        // No reply after five tries, a reply other than "OK n", or an n of 0 or above 64 ends the
        // upload with -1004.
        if (n <= 0)
            return GAGE_ERR_NO_RESPONSE;
        // Room for 64 data bytes, the two sum bytes and one spare.
        char block[kMaxBlockBytes + 3] = {};
        const auto got = image.Read(block, std::size_t(n));
        if (!got)
            return GAGE_ERR_FILE;
        // A block shorter than asked is the last one. An image that ends exactly on a block
        // boundary gets one more request, answered with no data and the sum bytes 0x00 0x00.
        exhausted = *got < std::size_t(n);
        unsigned sum = 0;
        for (std::size_t i = 0; i < *got; ++i)
            sum += static_cast<unsigned char>(block[i]);
        // Sixty-four bytes sum to at most 16320, which fits 16 bits. For example, the bytes 0xFF
        // and 0x02 sum to 0x0101, sent as 0x01 then 0x01.
        block[*got] = char((sum >> 8) & 0xFF);
        block[*got + 1] = char(sum & 0xFF);
        if (!WriteAll(device, kFirmwareDataEndpoint, block, int(*got) + 2))
            return GAGE_ERR_SEND_FAILED;
    }
    return GAGE_OK;
}

int Terminate(CGageUsbDevice& device) {
    static const std::string term = "term";
    if (!WriteAll(device, CGageUsbDevice::kCommandEndpoint, term.data(), int(term.size())))
        return GAGE_ERR_SEND_FAILED;
    char packet[CGageUsbDevice::kReadBufferSize];
    // Only a reply whose first word is ERROR fails; silence or any other reply counts as accepted.
    if (device.Read(packet) > 0 && FirstWord(packet) == "ERROR")
        return GAGE_ERR_NO_RESPONSE;
    return GAGE_OK;
}

// Finds and opens an accepted gauge: GAGE_OK, noGauge, or -1001 when it
// does not open.
int OpenUpgradeGauge(CGageUsbDevice& device, int noGauge) {
    struct usb_device* found = FindAcceptedGauge(device);
    if (!found)
        return noGauge;
    return device.Open(found) == 0 ? GAGE_OK : GAGE_ERR_NOT_CONNECTED;
}

} // namespace

int ParseBlockRequest(std::string_view reply) {
    const std::size_t space = reply.find(' ');
    // "OK 32" gives 32 and "OK +7 more" gives 7. "OK 65" gives 0 once 65 passes 64, and "OK 0" and
    // a bare "OK" with no space also give 0.
    if (FirstWord(reply) != "OK" || space == std::string_view::npos)
        return 0;
    std::string_view value = reply.substr(space + 1);
    std::size_t i = 0;
    while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
        ++i;
    if (i < value.size() && value[i] == '+')
        ++i;
    int n = 0;
    const std::size_t digitsStart = i;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        n = n * 10 + (value[i] - '0');
        // The check runs after every digit, so a long number stops before int can overflow.
        if (n > kMaxBlockBytes)
            return 0;
    }
    return i > digitsStart ? n : 0;
}

int SendRawImage(const char* imagePath) {
    auto image = OpenImage(imagePath);
    if (!image)
        return GAGE_ERR_FILE;
    // The upgrade's device shares the class-wide handle, so the global connection is closed before
    // it opens its own.
    CloseGage();
    CGageUsbDevice device;
    if (const int opened = OpenUpgradeGauge(device, GAGE_ERR_NOT_CONNECTED); opened != GAGE_OK)
        return opened;
    const int result = StreamRaw(device, *image);
    device.Close();
    return result;
}

int SendImageWithBootLoader(const char* bootImagePath, const char* imagePath) {
    // The image is checked first, so a missing one never leaves the gauge
    // waiting in its loader.
    auto image = OpenImage(imagePath);
    if (!image)
        return GAGE_ERR_FILE;
    const int boot = SendRawImage(bootImagePath);
    if (boot != GAGE_OK)
        return boot;
    // After the raw stream the gauge restarts, so the code waits five seconds before looking for
    // it again.
    CurrentGageClock().SleepMs(kPauseAfterBootMs);
    CGageUsbDevice device;
    // A gauge missing here gives -1, not the -1001 a missing gauge gives for the raw stream.
    if (const int opened = OpenUpgradeGauge(device, GAGE_ERR_NO_DEVICE); opened != GAGE_OK)
        return opened;
    int result = SendBlocks(device, *image);
    if (result == GAGE_OK)
        result = Terminate(device);
    // Once the gauge has opened, it is reset and closed on success and on every failure.
    device.Reset();
    device.Close();
    return result;
}

} // namespace varnlink
