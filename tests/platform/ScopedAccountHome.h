#pragma once
// The password database as a test sets it: the home it names for the user
// (none by default), in place of the real one, which would lead a test into
// the home of whoever runs it.
#include "core/Folders.h"

#include <optional>
#include <string>

class ScopedAccountHome {
  public:
    explicit ScopedAccountHome(const char* home = nullptr) {
        Set(home);
        platform::SetAccountHomeLookup(
            [] { return Known() ? std::optional<std::string>(Home()) : std::nullopt; });
    }
    ~ScopedAccountHome() { platform::SetAccountHomeLookup(nullptr); }
    ScopedAccountHome(const ScopedAccountHome&) = delete;
    ScopedAccountHome& operator=(const ScopedAccountHome&) = delete;

    // nullptr: the database names no home.
    void Set(const char* home) {
        Known() = home != nullptr;
        Home() = home ? home : "";
    }
    void Set(const std::string& home) { Set(home.c_str()); }

  private:
    static std::string& Home() {
        static std::string home;
        return home;
    }
    static bool& Known() {
        static bool known = false;
        return known;
    }
};
