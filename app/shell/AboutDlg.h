#pragma once
// The About box: the program icon, its fixed version line and OK.
#include "ui/Dialog.h"

namespace app {

constexpr int IDD_ABOUTBOX = 100;
// The system-menu command of the About item.
constexpr unsigned IDM_ABOUTBOX = 0x0010;

class CAboutDlg : public CDialog {
  public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};

// Runs the About box for the About item of a system menu; false for any
// other command.
inline bool RunAboutBoxCommand(unsigned id) {
    if ((id & 0xFFF0) != IDM_ABOUTBOX)
        return false;
    CAboutDlg about;
    about.DoModal();
    return true;
}

} // namespace app
