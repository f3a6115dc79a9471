/*
 * Supplies the main dialog's page setup: the default factory for each slot, the application
 * switches that decide which slots appear, each tab's caption entry and the order the pages are
 * built in. The dialog constructs the pages through the factories in PageConstructionOrder. It
 * then adds, in slot order, only the pages IsPageSwitchedOn allows, captioned through
 * PageCaptionOf.
 */
#include "app/shell/MainDialogPages.h"

#include "app/core/LumaqApp.h"
#include "app/shell/PreferencesPage.h"

namespace app {

PageFactories DefaultPageFactories() {
    PageFactories pages;
    // Every slot first gets an empty page, so no slot is left without a factory; Preferences then
    // gets its real page.
    for (auto& make : pages.make)
        make = [] { return std::make_unique<CPropertyPage>(IDD_EMPTY_PAGE); };
    pages[PageSlot::Preferences] = [] { return std::make_unique<CPreferencesPage>(); };
    return pages;
}

bool IsPageSwitchedOn(const CLumaqAppApp& app, PageSlot slot) {
    // When ShowFileTransferTabOnly is not 0, every page gated by this flag fails, leaving only
    // File Transfer and User Velocity, each still under its own switch. A switch holding 2 counts
    // as off.
    const bool tools = app.m_nShowFileTransferTabOnly == 0;
    switch (slot) {
    case PageSlot::FileTransfer:
        return app.m_nDataLogger == 1;
    case PageSlot::SoftwareUpgrade:
        return tools;
    case PageSlot::Terminal:
        return tools && app.m_nTerminal == 1;
    case PageSlot::Preferences:
        return tools && app.m_nPreferences == 1;
    case PageSlot::FileCreate:
        return tools && app.m_nFileCreate == 1;
    case PageSlot::FileMerge:
        return tools && app.m_nFileMerge == 1;
    case PageSlot::FileConvertFile:
        return tools && app.m_nQVRXFileConvert == 1;
    case PageSlot::ExcelInterface:
        return tools && app.m_nExcelInterface == 1;
    case PageSlot::FileConverter:
        return tools && app.m_nFileConverter == 1;
    case PageSlot::UserVelocity:
        return app.m_nUserVelocity == 1;
    }
    // Reached only for a value outside the enumeration.
    return false;
}

PageCaption PageCaptionOf(PageSlot slot) {
    switch (slot) {
    case PageSlot::FileTransfer:
        return {UiGroup::FileTransfer, "IDD_DIALOG_TITLE_FILE_TRANSFER"};
    case PageSlot::SoftwareUpgrade:
        return {UiGroup::SoftwareUpgrade, "IDD_DIALOG_TITLE_SOFTWAREUPGRADE"};
    case PageSlot::Terminal:
        return {UiGroup::Terminal, "IDD_DIALOG_TITLE_TERMINAL"};
    case PageSlot::Preferences:
        return {UiGroup::Preferences, "IDD_DIALOG_TITLE_PREFERENCES"};
    case PageSlot::FileCreate:
        return {UiGroup::FileCreate, "IDD_DIALOG_TITLE_FILECREATION"};
    case PageSlot::FileMerge:
        return {UiGroup::FileMerge, "IDD_DIALOG_TITLE_FILEMERGE"};
    case PageSlot::FileConvertFile:
        return {UiGroup::FileConvert, "IDD_DIALOG_TITLE_FILECONVERT"};
    case PageSlot::ExcelInterface:
        return {UiGroup::ExcelInterface, "IDD_DIALOG_EXCELINTERFACE"};
    case PageSlot::FileConverter:
        return {UiGroup::FileConverter, "IDD_DIALOG_TITLE_FILECONVERTER"};
    case PageSlot::UserVelocity:
        return {UiGroup::UserVelocity, "IDD_DIALOG_TITLE_USER_VELOCITY"};
    }
    return {UiGroup::FileTransfer, ""};
}

// This differs from the slot order the sheet shows: User Velocity is built sixth but shown last,
// and File Merge is built before File Create.
const std::array<PageSlot, kPageSlotCount>& PageConstructionOrder() {
    static const std::array<PageSlot, kPageSlotCount> order = {
        PageSlot::FileTransfer,   PageSlot::SoftwareUpgrade, PageSlot::Terminal,   PageSlot::Preferences,
        PageSlot::FileMerge,      PageSlot::UserVelocity,    PageSlot::FileCreate, PageSlot::FileConvertFile,
        PageSlot::ExcelInterface, PageSlot::FileConverter,
    };
    return order;
}

} // namespace app
