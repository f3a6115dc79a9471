/* A plain C caller of the real libVarnlink.so, run on the preloaded gauge
 * emulator: proves the header is C and the exports work as a program sees
 * them. Exits 0 when every step gave what it should. */
#include "Varnlink.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

static void Expect(int ok, const char* what) {
    if (!ok) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

int main(void) {
    char* buffer = NULL;
    int length = 0;
    const char* listing = "GRID1.CSV,";

    VarnlinkFreeMem(NULL);
    SelectGageDirSd();
    SelectGageDirDev();
    Expect(OpenUSB() == GAGE_OK, "OpenUSB");
    Expect(SendCommandToGageExt("dir /dev/datalog") == GAGE_OK, "SendCommandToGageExt");
    Expect(GetFileResponseFromGageExt(&buffer, &length) == GAGE_OK, "GetFileResponseFromGageExt");
    Expect(buffer != NULL && length > 0 && strncmp(buffer, listing, strlen(listing)) == 0 &&
               buffer[length] == '\0',
           "the listing");
    VarnlinkFreeMem(buffer);
    buffer = NULL;
    Expect(SendCommandToGageExt("dir /dev/datalog") == GAGE_OK, "second command");
    Expect(GetResponseFromGageExt(&buffer, &length) == GAGE_OK && length > 0, "GetResponseFromGageExt");
    VarnlinkFreeMem(buffer);
    Expect(SendCommandToGage("") == GAGE_ERR_SEND_FAILED, "an empty command");
    Expect(CloseUSB() == GAGE_OK, "CloseUSB");
    if (failures == 0)
        printf("Varnlink from C: all steps passed\n");
    return failures == 0 ? 0 : 1;
}
