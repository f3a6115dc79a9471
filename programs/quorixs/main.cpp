// QuorixS: the whole program runs inside the application object's start-up,
// which ends by running the main dialog and its property sheet. The root
// holds the gauge link's reporter and hands it, the reading of the link's
// settings and the application object's host folders to each page through
// its factory.
#include "AppGaugeLink.h"
#include "HomeFolderStart.h"
#include "app/core/LumaqApp.h"
#include "app/core/OverwriteAndOutcome.h"
#include "app/core/StringIds.h"
#include "app/shell/LumaqAppDlg.h"
#include "chart/Printer.h"
#include "core/Folders.h"
#include "core/PartCleanup.h"
#include "core/StandardDescriptors.h"
#include "dataview/DataViewDlg.h"
#include "filecreate/FileCreateTypePage.h"
#include "tools/ToolPages.h"
#include "transfer/FileMergePage.h"
#include "transfer/FileTransferPage.h"
#include "ui/Application.h"

#include <csignal>

// The one application object, constructed before main and destroyed at exit.
app::CLumaqAppApp theApp;

namespace {

// The texts of a failed print in the language in use.
std::string PrintTextOf(chart::PrintText text) {
    struct Key {
        const char* key;
        int builtInId;
    };
    // In the order of chart::PrintText.
    static constexpr Key kKeys[] = {
        {"IDS_ERR_PRINT_FAILED", app::IDS_ERR_PRINT_FAILED},
        {"IDS_STR_PRINT_NO_FOLDER", app::IDS_STR_PRINT_NO_FOLDER},
        {"IDS_STR_PRINT_NOT_WRITABLE", app::IDS_STR_PRINT_NOT_WRITABLE},
        {"IDS_STR_PRINT_NOT_WHOLE", app::IDS_STR_PRINT_NOT_WHOLE},
    };
    const Key& key = kKeys[int(text)];
    return theApp.GetMessageText(key.key, key.builtInId).Str();
}

} // namespace

int main(int argc, char** argv) {
    // Started with its standard descriptors closed, the program would have a
    // file it opens take one of them, and Qt's warnings or a console line go
    // into it.
    if (!platform::OpenClosedStandardDescriptors())
        return 1;
    quorixs::EnterHomeFolderWhenAsked(argc, argv);
    // A write past the file size limit (ulimit -f: a print, a log) fails as
    // a full disk does instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ended by a signal while a download, merge, template or print is being
    // written, the program leaves no part of it.
    platform::RemovePartsOnEndingSignals();
    ui::Application windows(argc, argv);
    chart::QtPrintDialogs printDialogs;
    chart::SetPrintDialogService(&printDialogs);
    // A file printed into follows the writers' rule, asked about even when empty as any file is.
    chart::SetPrintTargetCheck([](const std::string& path) { return app::MayWrite(path, true); });
    chart::SetPrintTexts(PrintTextOf);
    // The pages live inside InitInstance, so what they are handed lives here.
    quorixs::AppLinkReporter linkReporter;
    // Read when a page is made: the start-up loads the settings after the
    // factories are installed and before the main dialog makes its pages.
    const auto linkSettings = [] { return quorixs::AppLinkSettings(theApp); };
    const app::HostFolders& hostFolders = theApp.m_hostFolders;

    app::PageFactories pages = app::DefaultPageFactories();
    tools::AddToolPages(pages, {linkSettings, linkReporter});
    pages[app::PageSlot::FileTransfer] = [&] {
        auto page = std::make_unique<transfer::CFileTransferPage>(linkSettings(), linkReporter, hostFolders);
        page->m_openDataView = [](const CString& name, const CString& path) {
            dataview::CDataViewDlg::Open(name, path);
        };
        return page;
    };
    pages[app::PageSlot::FileMerge] = [&] { return std::make_unique<transfer::CFileMergePage>(hostFolders); };
    pages[app::PageSlot::FileCreate] = [] { return std::make_unique<filecreate::CFileCreateTypePage>(); };
    app::InstallMainDialog(theApp, std::move(pages));
    theApp.m_strProgramFolder = platform::ProgramFolder();
    theApp.InitInstance();
    // Data views the user left open go before the windows they live in.
    dataview::CDataViewDlg::CloseAll();
    chart::SetPrintDialogService(nullptr);
    chart::SetPrintTargetCheck({});
    chart::SetPrintTexts({});
    return 0;
}
