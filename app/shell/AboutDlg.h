#pragma once
// The About box: the program icon, its fixed version line and OK.
#include "ui/Dialog.h"

constexpr int IDD_ABOUTBOX = 100;

class CAboutDlg : public CDialog {
  public:
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
