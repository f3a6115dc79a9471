/*
 * Holds the process-wide folder picker service in an atomic pointer, which stays null until a
 * caller installs one.
 */
#include "core/FolderPicker.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<FolderPickerService*> g_service{nullptr};
} // namespace

void SetFolderPickerService(FolderPickerService* service) {
    g_service.store(service);
}
FolderPickerService* CurrentFolderPickerService() {
    return g_service.load();
}

} // namespace platform
