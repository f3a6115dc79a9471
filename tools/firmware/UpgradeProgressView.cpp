/*
 * Carries the upgrade's status text, progress range, progress position and error boxes onto the
 * page's status member, progress bar and message boxes. Each change is repainted through the
 * page's synchronous operation.
 */
#include "tools/firmware/UpgradeProgressView.h"

#include "core/MessageBox.h"

#include <algorithm>
#include <climits>

namespace tools::firmware {

namespace {

// The bar takes 32-bit positions.
int BarValue(std::int64_t value) {
    // Negative values become 0 and anything past INT_MAX stops there, so 3000000000 shows as
    // 2147483647.
    return int(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

} // namespace

UpgradeProgressView::UpgradeProgressView(CDialog& page, CString& status, CProgressCtrl& progress)
    : page_(page), status_(status), progress_(progress), operation_(page) {}

void UpgradeProgressView::ShowStatus(const CString& status) {
    status_ = status;
    // UpdateData(false) pushes the bound status member into its control. RefreshNow then repaints
    // at once instead of at the operation's pace.
    page_.UpdateData(false);
    operation_.RefreshNow();
}

void UpgradeProgressView::SetProgressRange(std::int64_t upper) {
    progress_.SetRange32(0, BarValue(upper));
    operation_.RefreshNow();
}

void UpgradeProgressView::ShowProgress(std::int64_t position) {
    // The position goes through the operation, whose Refresh repaints at its own pace, unlike
    // status and range changes.
    operation_.SetProgress(progress_, BarValue(position));
    operation_.Refresh();
}

void UpgradeProgressView::ShowBox(const CString& text) {
    AfxMessageBox(text, MB_ICONERROR);
}

// The operation shows the wait cursor for the whole upgrade.
void UpgradeProgressView::SetBusy(bool) {}

} // namespace tools::firmware
