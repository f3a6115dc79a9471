/*
 * Fills the main window's page slots with factories for the six tool pages, so each page is built
 * only when its factory is called. Pages that talk to the gauge get a linked factory, which hands
 * them the link's settings as they stand at that moment together with the shared failure reporter;
 * the two converter pages need nothing and are built bare.
 */
#include "tools/ToolPages.h"

#include "tools/firmware/DownloadBinPage.h"
#include "tools/livereadings/ExcelInterface.h"
#include "tools/tallyformconverter/FileConvertFile.h"
#include "tools/terminal/TerminalPage.h"
#include "tools/velocity/UserVelocity.h"
#include "tools/zentasconverter/FileConverter.h"

namespace tools {

namespace {
template <class Page> app::PageFactory Make() {
    return [] { return std::make_unique<Page>(); };
}

template <class Page> app::PageFactory MakeLinked(const ToolPageLink& link) {
    // The lambda keeps its own copy of the link: its settings function is copied and its reporter
    // stays a reference, so the factory still works after the caller's link is gone, and
    // settings() runs each time a page is made, not when the slot is filled.
    return [link] { return std::make_unique<Page>(link.settings(), link.reporter); };
}
} // namespace

void AddToolPages(app::PageFactories& pages, const ToolPageLink& link) {
    pages[app::PageSlot::SoftwareUpgrade] = MakeLinked<tools::firmware::CDownloadBinPage>(link);
    pages[app::PageSlot::Terminal] = MakeLinked<tools::terminal::CTerminalPage>(link);
    pages[app::PageSlot::FileConvertFile] = Make<tools::tallyformconverter::CFileConvertFile>();
    pages[app::PageSlot::ExcelInterface] = MakeLinked<tools::livereadings::CExcelInterface>(link);
    pages[app::PageSlot::FileConverter] = Make<tools::zentasconverter::CFileConverter>();
    pages[app::PageSlot::UserVelocity] = MakeLinked<tools::velocity::CUserVelocity>(link);
}

} // namespace tools
