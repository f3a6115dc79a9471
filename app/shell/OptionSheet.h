#pragma once
// The main window: a property sheet whose only button is Close ("&Close"), with a
// minimise box and the About item in its system menu.
#include "ui/PropertySheet.h"

namespace app {

class COptionSheet : public CPropertySheet {
  public:
    COptionSheet(const std::string& caption, CWnd* parent = nullptr, int selectPage = 0)
        : CPropertySheet(caption, parent, selectPage) {}

  protected:
    BOOL OnInitDialog() override;
    // The system menu's About item opens the About box (no system menu of the
    // hidden main dialog can be reached here).
    void OnSysCommand(unsigned id, LPARAM lParam) override;
};

} // namespace app
