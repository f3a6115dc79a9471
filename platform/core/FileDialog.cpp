/*
 * Keeps the process-wide file dialog service in an atomic pointer and builds CFileDialog on it.
 * The constructor stores its arguments in a call, with null strings made empty. DoModal adds the
 * folder and title set afterwards, asks the current service, and keeps the chosen paths only on
 * IDOK.
 */
#include "core/FileDialog.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<FileDialogService*> g_service{nullptr};
} // namespace

void SetFileDialogService(FileDialogService* service) {
    g_service.store(service);
}
FileDialogService* CurrentFileDialogService() {
    return g_service.load();
}

} // namespace platform

CFileDialog::CFileDialog(bool openFileDialog, const char* defExt, const char* fileName, unsigned flags,
                         const char* filter, void*) {
    call_.open = openFileDialog;
    call_.defaultExt = defExt ? defExt : "";
    call_.fileName = fileName ? fileName : "";
    call_.flags = flags;
    call_.filter = filter ? filter : "";
}

int CFileDialog::DoModal() {
    platform::FileDialogCall call = call_;
    call.initialFolder = m_strInitialDir;
    call.caption = m_strTitle;
    platform::FileDialogService* service = platform::CurrentFileDialogService();
    // With no service installed, a default answer is used, which is IDCANCEL with no paths.
    const platform::FileDialogAnswer answer = service ? service->Show(call) : platform::FileDialogAnswer{};
    paths_ = answer.result == IDOK ? answer.paths : std::vector<std::string>{};
    // An IDOK that carries no paths is reported as IDCANCEL.
    return answer.result == IDOK && !paths_.empty() ? IDOK : IDCANCEL;
}

std::string CFileDialog::GetPathName() const {
    return paths_.empty() ? std::string() : paths_.front();
}

std::string CFileDialog::GetFileName() const {
    const std::string path = GetPathName();
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
