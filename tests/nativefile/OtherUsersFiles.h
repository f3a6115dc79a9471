#pragma once
// What a user meets in a folder of someone else's: another user's file in a
// folder a team shares (mode 1777, as /tmp), a folder the user may not write.
// Only root can give a file to another user (chown); root then sees it as a
// user does through a thread that lacks the capabilities that let root past
// a file's owner (WithoutRootsOverrides), or through a program started
// without them (DropRootsOverridesForPrograms). Without root a test skips
// the cases of another user's files; a folder of the test's own made
// read-only serves for the other cases.
#include <initializer_list>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// A user id of no one who runs the tests ("nobody").
inline constexpr uid_t kAnotherUser = 65534;

inline bool CanGiveFilesToAnotherUser() {
    return ::geteuid() == 0;
}

// The capabilities that let root replace anyone's file in a sticky folder
// and write any folder.
inline constexpr int kRootsOverrides[] = {CAP_FOWNER, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// While it lives, the calling thread works without those capabilities (for
// a user who has none it changes nothing).
class WithoutRootsOverrides {
  public:
    WithoutRootsOverrides() {
        ::syscall(SYS_capget, &header_, before_);
        __user_cap_data_struct without[_LINUX_CAPABILITY_U32S_3] = {before_[0], before_[1]};
        for (int capability : kRootsOverrides)
            without[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        ::syscall(SYS_capset, &header_, without);
    }
    ~WithoutRootsOverrides() { ::syscall(SYS_capset, &header_, before_); }
    WithoutRootsOverrides(const WithoutRootsOverrides&) = delete;
    WithoutRootsOverrides& operator=(const WithoutRootsOverrides&) = delete;

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct before_[_LINUX_CAPABILITY_U32S_3] = {};
};

// In a child process before it starts a program: the program runs without
// those capabilities, root's too.
inline void DropRootsOverridesForPrograms() {
    for (int capability : kRootsOverrides)
        ::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}
