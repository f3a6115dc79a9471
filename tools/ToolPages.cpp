#include "tools/ToolPages.h"

#include "tools/converter/FileConverter.h"
#include "tools/convertfile/FileConvertFile.h"
#include "tools/excel/ExcelInterface.h"
#include "tools/firmware/DownloadBinPage.h"
#include "tools/terminal/TerminalPage.h"
#include "tools/velocity/UserVelocity.h"

namespace tools {

namespace {
template <class Page> app::PageFactory Make() {
    return [] { return std::make_unique<Page>(); };
}
} // namespace

void AddToolPages(app::PageFactories& pages) {
    pages[app::PageSlot::SoftwareUpgrade] = Make<tools::firmware::CDownloadBinPage>();
    pages[app::PageSlot::Terminal] = Make<tools::terminal::CTerminalPage>();
    pages[app::PageSlot::FileConvertFile] = Make<tools::convertfile::CFileConvertFile>();
    pages[app::PageSlot::ExcelInterface] = Make<tools::excel::CExcelInterface>();
    pages[app::PageSlot::FileConverter] = Make<tools::converter::CFileConverter>();
    pages[app::PageSlot::UserVelocity] = Make<tools::velocity::CUserVelocity>();
}

} // namespace tools
