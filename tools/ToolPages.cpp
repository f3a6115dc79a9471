#include "tools/ToolPages.h"

#include "tools/converter/FileConverter.h"
#include "tools/convertfile/FileConvertFile.h"
#include "tools/excel/ExcelInterface.h"
#include "tools/firmware/DownloadBinPage.h"
#include "tools/terminal/TerminalPage.h"
#include "tools/velocity/UserVelocity.h"

namespace {
template <class Page> PageFactory Make() {
    return [] { return std::make_unique<Page>(); };
}
} // namespace

void AddToolPages(PageFactories& pages) {
    pages[PageSlot::SoftwareUpgrade] = Make<CDownloadBinPage>();
    pages[PageSlot::Terminal] = Make<CTerminalPage>();
    pages[PageSlot::FileConvertFile] = Make<CFileConvertFile>();
    pages[PageSlot::ExcelInterface] = Make<CExcelInterface>();
    pages[PageSlot::FileConverter] = Make<CFileConverter>();
    pages[PageSlot::UserVelocity] = Make<CUserVelocity>();
}
