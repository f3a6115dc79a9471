// QuorixS: the whole program runs inside the application object's start-up,
// which ends by running the main dialog and its property sheet.
#include "app/core/LumaqApp.h"
#include "app/shell/LumaqAppDlg.h"
#include "chart/Printer.h"
#include "core/Folders.h"
#include "dataview/DataViewDlg.h"
#include "filecreate/FileCreateTypePage.h"
#include "tools/ToolPages.h"
#include "transfer/FileMergePage.h"
#include "transfer/FileTransferPage.h"
#include "ui/Application.h"

// The one application object, constructed before main and destroyed at exit.
app::CLumaqAppApp theApp;

int main(int argc, char** argv) {
    ui::Application windows(argc, argv);
    chart::QtPrintDialogs printDialogs;
    chart::SetPrintDialogService(&printDialogs);
    app::PageFactories pages = app::DefaultPageFactories();
    tools::AddToolPages(pages);
    pages[app::PageSlot::FileTransfer] = [] {
        auto page = std::make_unique<transfer::CFileTransferPage>();
        page->m_openDataView = [](const CString& name, const CString& path) {
            dataview::CDataViewDlg::Open(name, path);
        };
        return page;
    };
    pages[app::PageSlot::FileMerge] = [] { return std::make_unique<transfer::CFileMergePage>(); };
    pages[app::PageSlot::FileCreate] = [] { return std::make_unique<filecreate::CFileCreateTypePage>(); };
    app::InstallMainDialog(theApp, std::move(pages));
    theApp.m_strProgramFolder = platform::ProgramFolder();
    theApp.InitInstance();
    // Data views the user left open go before the windows they live in.
    dataview::CDataViewDlg::CloseAll();
    chart::SetPrintDialogService(nullptr);
    return 0;
}
