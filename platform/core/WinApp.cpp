#include "core/WinApp.h"

#include <algorithm>
#include <vector>

namespace {
// Live application objects, oldest first; the newest is the current one.
std::vector<CWinApp*>& LiveApps() {
    static std::vector<CWinApp*> apps;
    return apps;
}
} // namespace

CWinApp::CWinApp() {
    LiveApps().push_back(this);
}

CWinApp::~CWinApp() {
    auto& apps = LiveApps();
    apps.erase(std::remove(apps.begin(), apps.end(), this), apps.end());
}

CWinApp* AfxGetApp() {
    const auto& apps = LiveApps();
    return apps.empty() ? nullptr : apps.back();
}
