#include "tools/firmware/UpgradeProgressView.h"

#include "core/MessageBox.h"

#include <algorithm>
#include <climits>

namespace tools::firmware {

namespace {

// The bar takes 32-bit positions.
int BarValue(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, 0, INT_MAX));
}

} // namespace

UpgradeProgressView::UpgradeProgressView(CDialog& page, CString& status, int statusId,
                                         CProgressCtrl& progress)
    : page_(page), status_(status), statusId_(statusId), progress_(progress) {}

void UpgradeProgressView::ShowStatus(const CString& status) {
    status_ = status;
    page_.UpdateData(false);
    if (CWnd* line = page_.GetDlgItem(statusId_))
        line->UpdateWindow();
}

void UpgradeProgressView::SetProgressRange(std::int64_t upper) {
    progress_.SetRange32(0, BarValue(upper));
}

void UpgradeProgressView::ShowProgress(std::int64_t position) {
    progress_.SetPos(BarValue(position));
    progress_.UpdateWindow();
}

void UpgradeProgressView::ShowBox(const CString& text) {
    AfxMessageBox(text, MB_ICONERROR);
}

void UpgradeProgressView::SetBusy(bool busy) {
    if (busy && !wait_)
        wait_.emplace();
    if (!busy)
        wait_.reset();
}

} // namespace tools::firmware
