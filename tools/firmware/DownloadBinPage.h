#pragma once
// The firmware upgrade page. So far the page with its caption; its controls
// and the upgrade come with the page's own work.
#include "ui/PropertyPage.h"

constexpr int IDD_DOWNLOAD_BIN = 129;

class CDownloadBinPage : public CPropertyPage {
  public:
    CDownloadBinPage() : CPropertyPage(IDD_DOWNLOAD_BIN) {}
};
