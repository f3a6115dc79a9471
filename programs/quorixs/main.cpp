// QuorixS: the whole program runs inside the application object's start-up,
// which ends by running the main dialog and its property sheet.
#include "app/core/LumaqApp.h"
#include "app/shell/LumaqAppDlg.h"
#include "tools/ToolPages.h"
#include "transfer/FileTransferPage.h"
#include "ui/Application.h"

// The one application object, constructed before main and destroyed at exit.
CLumaqAppApp theApp;

int main(int argc, char** argv) {
    ui::Application windows(argc, argv);
    PageFactories pages = DefaultPageFactories();
    AddToolPages(pages);
    pages[PageSlot::FileTransfer] = [] { return std::make_unique<CFileTransferPage>(); };
    InstallMainDialog(theApp, std::move(pages));
    theApp.InitInstance();
    return 0;
}
