#ifndef VARNLINK_H
#define VARNLINK_H
/*
 * Varnlink: the gauge's command protocol for other programs, as plain C
 * functions over one global USB connection.
 *
 * Every export connects by itself when no connection is open. The plain
 * exports close the connection when they end; the three ...Ext exports leave
 * it open, so a caller can send a command with SendCommandToGageExt and then
 * collect the reply with GetResponseFromGageExt (one packet) or
 * GetFileResponseFromGageExt (the whole reply), and finish with CloseUSB.
 *
 * Reply buffers belong to the caller, who releases each with
 * VarnlinkFreeMem. A reply is followed by a 0 byte that the returned length
 * does not count. Whenever nothing was collected the buffer is NULL and the
 * length 0 (GetResponseFromGage and GetResponseFromGageExt leave both as they
 * were). One call at a time: the library has no locks.
 */

#if defined(VARNLINK_BUILD)
#define VARNLINK_API __attribute__((visibility("default")))
#else
#define VARNLINK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define GAGE_OK 0
/* OpenUSB: no gauge; upgrade with boot loader: no gauge for the blocks. */
#define GAGE_ERR_NO_DEVICE (-1)
/* No connection and connecting failed; an upgrade gauge is missing or does not open. */
#define GAGE_ERR_NOT_CONNECTED (-1001)
/* The same code under the name of a gauge that does not open. */
#define GAGE_ERR_OPEN GAGE_ERR_NOT_CONNECTED
/* A command or block could not be written, or the command is too long. */
#define GAGE_ERR_SEND_FAILED (-1003)
/* Nothing received, the reply was lost, or a block request was refused. */
#define GAGE_ERR_NO_RESPONSE (-1004)
/* A bad file name or path, a file that does not open, read or save. */
#define GAGE_ERR_FILE (-1005)

VARNLINK_API int CloseUSB(void);
/* Releases a buffer the library returned; NULL is ignored. */
VARNLINK_API void VarnlinkFreeMem(void* buffer);
/* Reads a file of the current gauge folder into a buffer. */
VARNLINK_API int GetFileContentFromGage(const char* fileName, char** buffer, int* length);
/* Reads a file of the current gauge folder and saves it as folder/fileName. */
VARNLINK_API int GetFileFromGage(const char* fileName, const char* folder);
/* The whole reply to a command sent before; ...Ext keeps the connection open. */
VARNLINK_API int GetFileResponseFromGage(char** buffer, int* length);
VARNLINK_API int GetFileResponseFromGageExt(char** buffer, int* length);
/* The listing of the current gauge folder. */
VARNLINK_API int GetGageDirFileList(char** buffer, int* length);
/* One packet (at most 64 bytes) of the reply to a command sent before. */
VARNLINK_API int GetResponseFromGage(char** buffer, int* length);
VARNLINK_API int GetResponseFromGageExt(char** buffer, int* length);
VARNLINK_API int OpenUSB(void);
/* The gauge folder of the listing and the file reads: "/dev/datalog" or "/sd/datalog". */
VARNLINK_API void SelectGageDirDev(void);
VARNLINK_API void SelectGageDirSd(void);
/* A command of at most 127 characters, sent without terminator. */
VARNLINK_API int SendCommandToGage(const char* command);
VARNLINK_API int SendCommandToGageExt(const char* command);
/* Streams an image raw to a gauge in its boot mode. */
VARNLINK_API int SendSoftwareUpgradeToGage(const char* imagePath);
/* Streams the boot image, then sends the image by the firmware block protocol. */
VARNLINK_API int SendSoftwareUpgradeToGageWithBootloader(const char* bootImagePath, const char* imagePath);

#ifdef __cplusplus
}
#endif

#endif
