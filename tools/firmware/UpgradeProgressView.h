#pragma once
// Where the upgrade meets the page's window: the status line, the progress
// bar, the boxes and the wait cursor. Each change is on screen at once, so
// the page moves while the upgrade runs inside its button handler.
#include "core/CString.h"
#include "tools/firmware/FirmwareUpgrade.h"
#include "ui/Dialog.h"
#include "ui/ProgressCtrl.h"
#include "ui/UiThread.h"

#include <optional>

namespace tools::firmware {

class UpgradeProgressView : public UpgradeSink {
  public:
    // status is the page's member bound to the status line statusId.
    UpgradeProgressView(CDialog& page, CString& status, int statusId, CProgressCtrl& progress);

    void ShowStatus(const CString& status) override;
    void SetProgressRange(std::int64_t upper) override;
    void ShowProgress(std::int64_t position) override;
    void ShowBox(const CString& text) override;
    void SetBusy(bool busy) override;

  private:
    CDialog& page_;
    CString& status_;
    int statusId_;
    CProgressCtrl& progress_;
    std::optional<CWaitCursor> wait_;
};

} // namespace tools::firmware
