#pragma once
// The pages of the main window, one slot each in the order the sheet shows
// them. The page classes live in later layers, so the program hands the main
// dialog one constructor per slot; a slot without one has no page.
#include <array>
#include <functional>
#include <memory>

#include "app/core/UiTexts.h"
#include "ui/PropertyPage.h"

namespace app {

class CLumaqAppApp;

enum class PageSlot {
    FileTransfer,
    SoftwareUpgrade,
    Terminal,
    Preferences,
    FileCreate,
    FileMerge,
    FileConvertFile,
    ExcelInterface,
    FileConverter,
    UserVelocity,
};
constexpr int kPageSlotCount = 10;

using PageFactory = std::function<std::unique_ptr<CPropertyPage>()>;

struct PageFactories {
    std::array<PageFactory, kPageSlotCount> make;
    PageFactory& operator[](PageSlot slot) { return make[static_cast<int>(slot)]; }
    const PageFactory& operator[](PageSlot slot) const { return make[static_cast<int>(slot)]; }
};

// The preferences page of the shell, and an empty page in every other slot;
// the program's root puts the pages of the later layers into their slots.
PageFactories DefaultPageFactories();

// Whether the AppConfig.ini switches add the slot's page; a switch is on
// only when it holds exactly 1, and ShowFileTransferTabOnly counts only at 0.
bool IsPageSwitchedOn(const CLumaqAppApp& app, PageSlot slot);

// The interface-text entry of the slot's tab caption.
struct PageCaption {
    UiGroup group;
    const char* key;
};
PageCaption PageCaptionOf(PageSlot slot);

// The order the main dialog constructs the page objects in (it destroys them
// in the reverse order).
const std::array<PageSlot, kPageSlotCount>& PageConstructionOrder();

// The template of an empty page.
constexpr int IDD_EMPTY_PAGE = 900;

} // namespace app
