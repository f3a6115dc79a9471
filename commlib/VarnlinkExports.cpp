// The sixteen exports: argument checks, then the connection's steps.
#include "Varnlink.h"

#include "GageClock.h"
#include "GageConnection.h"
#include "GageFiles.h"
#include "GageFirmware.h"
#include "GageReply.h"
#include "commlib/core/FileReplySink.h"
#include "core/Folders.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace varnlink;

namespace {

constexpr int kPauseBeforeFileReplyMs = 500;

// Out-parameters a caller passed: both must be there. They start as "nothing".
bool ClearOut(char** buffer, int* length) {
    if (!buffer || !length)
        return false;
    *buffer = nullptr;
    *length = 0;
    return true;
}

bool CommandFits(const char* command) {
    return command && *command && std::strlen(command) <= kMaxCommandLength;
}

int ReadOnePacket(char** buffer, int* length) {
    if (!buffer || !length)
        return GAGE_ERR_NO_RESPONSE;
    if (!ConnectGage())
        return GAGE_ERR_NOT_CONNECTED;
    char packet[CGageUsbDevice::kReadBufferSize];
    const int n = GlobalDevice().Read(packet);
    if (n <= 0 || !HandOut(std::string(packet, std::size_t(n)), buffer, length))
        return GAGE_ERR_NO_RESPONSE;
    return GAGE_OK;
}

int ReadWholeReply(char** buffer, int* length) {
    if (!ClearOut(buffer, length))
        return GAGE_ERR_NO_RESPONSE;
    if (const int connected = ConnectAndDrain(); connected != GAGE_OK)
        return connected;
    const Reply reply = CollectReply(GlobalDevice(), commlib::core::ReplyKind::RawTextFile);
    if (reply.Empty() || !HandOut(reply.bytes, buffer, length))
        return GAGE_ERR_NO_RESPONSE;
    return GAGE_OK;
}

// The command's reply on a drained connection, into memory or the sink:
// -1001, -1003, -1004 (also for a gauge that does not stop sending before
// the command), -1005 as soon as the sink cannot write (a full disk), or
// GAGE_OK with the reply. The caller resets and closes.
int Exchange(const std::string& command, commlib::core::ReplyKind kind, int pauseMs, Reply& reply,
             commlib::core::ReplySink* sink = nullptr) {
    if (const int connected = ConnectAndDrain(); connected != GAGE_OK)
        return connected;
    if (!WriteCommand(command))
        return GAGE_ERR_SEND_FAILED;
    CurrentGageClock().SleepMs(pauseMs);
    reply = CollectReply(GlobalDevice(), kind, sink);
    if (reply.notKept)
        return GAGE_ERR_FILE;
    return reply.Empty() ? GAGE_ERR_NO_RESPONSE : GAGE_OK;
}

// Fetches a file of the current gauge folder (a name that stays in it) into
// memory or the sink; the caller resets and closes.
int FetchFile(const GageFileName& name, Reply& reply, commlib::core::ReplySink* sink = nullptr) {
    const std::string command = "read " + CurrentGageDir() + "/" + name.base;
    if (command.size() > kMaxCommandLength)
        return GAGE_ERR_SEND_FAILED;
    return Exchange(command, name.ReplyKind(), kPauseBeforeFileReplyMs, reply, sink);
}

} // namespace

extern "C" {

VARNLINK_API int CloseUSB(void) {
    CloseGage();
    return GAGE_OK;
}

VARNLINK_API void VarnlinkFreeMem(void* buffer) {
    std::free(buffer);
}

VARNLINK_API int GetFileContentFromGage(const char* fileName, char** buffer, int* length) {
    if (!ClearOut(buffer, length))
        return GAGE_ERR_NO_RESPONSE;
    if (!NameStaysInFolder(fileName))
        return GAGE_ERR_FILE;
    Reply reply;
    int result = FetchFile(SplitGageFileName(fileName), reply);
    if (result == GAGE_OK && !HandOut(reply.bytes, buffer, length))
        result = GAGE_ERR_NO_RESPONSE;
    ResetAndCloseGage();
    return result;
}

VARNLINK_API int GetFileFromGage(const char* fileName, const char* folder) {
    if (!folder || !*folder || !NameStaysInFolder(fileName))
        return GAGE_ERR_FILE;
    const GageFileName name = SplitGageFileName(fileName);
    const std::string path = std::string(folder) + "/" + fileName;
    // The reply streams into its file, which replaces an earlier one only when
    // whole. Nothing is asked of the gauge for a file that could not be kept:
    // a folder, FIFO, device or socket at its name, or a folder that takes no file.
    commlib::core::FileReplySink file(path, name.Text());
    if (!platform::FileMayTakeName(platform::EntryAt(path)) || !file.Open())
        return GAGE_ERR_FILE;
    Reply reply;
    int result = FetchFile(name, reply, &file);
    if (result == GAGE_OK && !file.Commit())
        result = GAGE_ERR_FILE;
    ResetAndCloseGage();
    return result;
}

VARNLINK_API int GetFileResponseFromGage(char** buffer, int* length) {
    const int result = ReadWholeReply(buffer, length);
    ResetAndCloseGage();
    return result;
}

VARNLINK_API int GetFileResponseFromGageExt(char** buffer, int* length) {
    return ReadWholeReply(buffer, length);
}

VARNLINK_API int GetGageDirFileList(char** buffer, int* length) {
    if (!ClearOut(buffer, length))
        return GAGE_ERR_NO_RESPONSE;
    Reply reply;
    // A listing is whole only with its end mark: without it files would be missing.
    int result = Exchange("dir " + CurrentGageDir(), commlib::core::ReplyKind::RawTextFile, 0, reply);
    if (result == GAGE_OK && !HandOut(reply.bytes, buffer, length))
        result = GAGE_ERR_NO_RESPONSE;
    ResetAndCloseGage();
    return result;
}

VARNLINK_API int GetResponseFromGage(char** buffer, int* length) {
    const int result = ReadOnePacket(buffer, length);
    ResetAndCloseGage();
    return result;
}

VARNLINK_API int GetResponseFromGageExt(char** buffer, int* length) {
    return ReadOnePacket(buffer, length);
}

VARNLINK_API int OpenUSB(void) {
    CloseGage();
    return ConnectGage() ? GAGE_OK : GAGE_ERR_NO_DEVICE;
}

VARNLINK_API void SelectGageDirDev(void) {
    SetCurrentGageDir("/dev/datalog");
}

VARNLINK_API void SelectGageDirSd(void) {
    SetCurrentGageDir("/sd/datalog");
}

VARNLINK_API int SendCommandToGage(const char* command) {
    if (!CommandFits(command))
        return GAGE_ERR_SEND_FAILED;
    const int result = SendCommand(command);
    CloseGage();
    return result;
}

VARNLINK_API int SendCommandToGageExt(const char* command) {
    if (!CommandFits(command))
        return GAGE_ERR_SEND_FAILED;
    return SendCommand(command);
}

VARNLINK_API int SendSoftwareUpgradeToGage(const char* imagePath) {
    return SendRawImage(imagePath);
}

VARNLINK_API int SendSoftwareUpgradeToGageWithBootloader(const char* bootImagePath, const char* imagePath) {
    return SendImageWithBootLoader(bootImagePath, imagePath);
}

} // extern "C"
