#include "core/StandardDescriptors.h"

#include <cerrno>
#include <fcntl.h>

namespace platform {

bool OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: this one, as those below it are open.
        if (::open("/dev/null", O_RDWR) != fd)
            return false;
    }
    return true;
}

} // namespace platform
