#pragma once
// Where the upgrade meets the page's window: the status line, the progress
// bar and the boxes. The upgrade runs inside the page's button handler as one
// synchronous operation: the wait cursor shows throughout, input to the window
// is dropped, status changes are on screen at once and the bar repaints at a
// steady pace however many blocks go by.
#include "core/CString.h"
#include "tools/firmware/FirmwareUpgrade.h"
#include "ui/Dialog.h"
#include "ui/ProgressCtrl.h"
#include "ui/SynchronousOperation.h"

namespace tools::firmware {

class UpgradeProgressView : public UpgradeSink {
  public:
    // status is the page's member bound to its status line.
    UpgradeProgressView(CDialog& page, CString& status, CProgressCtrl& progress);

    void ShowStatus(const CString& status) override;
    void SetProgressRange(std::int64_t upper) override;
    void ShowProgress(std::int64_t position) override;
    void ShowBox(const CString& text) override;
    void SetBusy(bool busy) override;

  private:
    CDialog& page_;
    CString& status_;
    CProgressCtrl& progress_;
    ui::SynchronousOperation operation_;
};

} // namespace tools::firmware
