#include "core/PartCleanup.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace platform {

namespace {

// What a slot holds, as the handler may find it at any instant.
enum SlotState : int {
    kFree,
    kFilling,  // its name is being written: no file yet
    kCreating, // its file may be being created, by the thread named
    kStanding, // its file stands
    kTaken,    // the handler removes its file
};

struct Slot {
    std::atomic<int> state{kFree};
    std::atomic<pid_t> thread{0};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);

// More writers than a program ever has open at once.
constexpr int kSlots = 64;
Slot g_slots[kSlots];
std::atomic<bool> g_ending{false};
// The process that installed the handler: a child between fork and exec removes nothing.
std::atomic<pid_t> g_owner{0};

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
// Another thread's create of a temporary file ends within this many
// milliseconds (a local file system takes microseconds).
constexpr int kCreateWaitMs = 2000;

// Async-signal-safe: atomics, nanosleep and unlink only. Once g_ending is
// set no new file is begun (ListedPart::Add), so every file that stands or
// is being created is in a slot the loop reaches.
void RemoveListedParts() {
    g_ending.store(true);
    const pid_t self = ::gettid();
    for (Slot& slot : g_slots) {
        for (int waited = 0;;) {
            int state = slot.state.load();
            if (state == kCreating && slot.thread.load() != self && waited < kCreateWaitMs) {
                const timespec oneMs{0, 1000000};
                ::nanosleep(&oneMs, nullptr);
                ++waited;
                continue;
            }
            if (state != kCreating && state != kStanding)
                break;
            if (slot.state.compare_exchange_strong(state, kTaken)) {
                ::unlink(slot.path);
                break;
            }
        }
    }
}

void EndWithoutParts(int signal) {
    if (::getpid() == g_owner.load())
        RemoveListedParts();
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    // Held back while the handler runs, delivered as it returns: the process
    // ends as the signal ends it.
    ::raise(signal);
}

} // namespace

void RemovePartsOnEndingSignals() {
    g_owner.store(::getpid());
    struct sigaction action {};
    action.sa_handler = EndWithoutParts;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndingSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kEndingSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && !(before.sa_flags & SA_SIGINFO) &&
            before.sa_handler == SIG_DFL)
            ::sigaction(signal, &action, nullptr);
    }
}

bool ListedPart::Add(const std::string& path) {
    Drop();
    if (g_ending.load())
        return false;
    std::string absolute = path;
    if (path.empty() || path[0] != '/') {
        // The working folder may change while the file is written.
        char folder[PATH_MAX];
        if (::getcwd(folder, sizeof folder) == nullptr)
            return true;
        absolute = std::string(folder) + "/" + path;
    }
    if (absolute.size() >= PATH_MAX)
        return true;
    for (int i = 0; i < kSlots; ++i) {
        Slot& slot = g_slots[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(slot.path, absolute.c_str(), absolute.size() + 1);
        slot.thread.store(::gettid());
        slot.state.store(kCreating);
        // Set before the handler looked at this slot, or seen here.
        if (g_ending.load()) {
            expected = kCreating;
            slot.state.compare_exchange_strong(expected, kFree);
            return false;
        }
        slot_ = i;
        return true;
    }
    return true;
}

void ListedPart::Created(bool created) {
    if (slot_ < 0)
        return;
    int expected = kCreating;
    g_slots[slot_].state.compare_exchange_strong(expected, created ? kStanding : kFree);
    if (!created)
        slot_ = -1;
}

void ListedPart::Drop() {
    if (slot_ < 0)
        return;
    for (int state : {kStanding, kCreating}) {
        int expected = state;
        if (g_slots[slot_].state.compare_exchange_strong(expected, kFree))
            break;
    }
    slot_ = -1;
}

} // namespace platform
