/*
 * Declares the tree control's handle sentinels, expand and state flags, and CTreeCtrl, whose
 * methods address items by HTREEITEM.
 */
#pragma once
// Tree controls. Expanding an item by the user, or by Expand the first time,
// tells the dialog with TVN_ITEMEXPANDED; a change of the selected item with
// TVN_SELCHANGED.
#include <string>

#include "ui/ControlFactory.h"
#include "ui/ImageList.h"

// Both sentinels are integers cast to handles, not item addresses: TVI_ROOT stands for the top
// level and TVI_LAST for appending.
inline HTREEITEM const TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000));
inline HTREEITEM const TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE));

// Flags that can be combined in Expand's code, as TVE_COLLAPSE | TVE_COLLAPSERESET.
constexpr unsigned TVE_COLLAPSE = 0x0001;
constexpr unsigned TVE_EXPAND = 0x0002;
constexpr unsigned TVE_COLLAPSERESET = 0x8000;

// Bits that GetItemState combines and then masks.
constexpr unsigned TVIS_SELECTED = 0x0002;
constexpr unsigned TVIS_EXPANDED = 0x0020;
constexpr unsigned TVIS_EXPANDEDONCE = 0x0040;

// SetImageList and GetImageList accept a kind but ignore it.
constexpr int TVSIL_NORMAL = 0;

class CTreeCtrl : public CWnd {
  public:
    HTREEITEM InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
    HTREEITEM InsertItem(const std::string& text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
    bool DeleteItem(HTREEITEM item);
    bool DeleteAllItems();
    unsigned GetCount() const;

    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM item) const; // TVI_ROOT: the first top-level item
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    std::string GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const std::string& text);
    unsigned GetItemState(HTREEITEM item, unsigned mask) const;

    bool Expand(HTREEITEM item, unsigned code);
    bool SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    bool EnsureVisible(HTREEITEM item);

    CImageList* SetImageList(CImageList* list, int kind);
    CImageList* GetImageList(int kind) const;

    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);

  private:
    // The list as last given to SetImageList; only the pointer is kept here.
    CImageList* imageList_ = nullptr;
};
