#pragma once
// The main dialog. It has no visible window: it sets the caption, and from a
// one-shot timer builds the sheet and every page object, adds the pages the
// AppConfig.ini switches turn on, runs the sheet, restores the start-up
// directory, takes the pages out again and closes itself.
#include <memory>
#include <vector>

#include "app/shell/MainDialogPages.h"
#include "core/CString.h"
#include "ui/Dialog.h"

namespace app {

constexpr int IDD_LUMAQAPP_DIALOG = 102;

class CLumaqAppDlg : public CDialog {
  public:
    explicit CLumaqAppDlg(PageFactories pages, CWnd* parent = nullptr);

    CString m_strTitle;

  protected:
    BOOL OnInitDialog() override;
    void OnTimer(unsigned id) override;
    void OnSysCommand(unsigned id, LPARAM lParam) override;

  private:
    PageFactories pages_;
};

// "3.26.0.5": the program's four-part file version.
const char* FileVersionText();

// Makes the application's start-up run the main dialog once its settings and
// texts are loaded.
void InstallMainDialog(CLumaqAppApp& app, PageFactories pages);

} // namespace app
