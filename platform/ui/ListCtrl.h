#pragma once
// The list control in report view: columns, rows with item data, sorted
// insertion, single or multiple selection, texts supplied by the owner when a
// cell is drawn (LVN_GETDISPINFO), column clicks, comparator sorting, hit
// tests and cell rectangles. Coordinates are the list's client coordinates,
// with the header at the top. Clicks reach the dialog before the list acts
// on them, or as the button comes up, after the list acted on them, when
// the template says "clickafterselect"; such a list also tells every
// selection a key makes as a click (NM_CLICK on the current row, at the
// point -1, -1), so that a selection made with the keyboard counts as one
// made with the mouse: Home and End select their row, and the keyboard's
// focus coming into the list with nothing selected selects the row it shows
// focused.
#include <string>
#include <vector>

#include "ui/ControlFactory.h"
#include "ui/HeaderCtrl.h"

constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;

constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;

constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;

constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_LABEL = 2;

constexpr unsigned LVS_EX_GRIDLINES = 0x0001;
constexpr unsigned LVS_EX_FULLROWSELECT = 0x0020;

// A cell whose text the owner supplies whenever it is drawn or read.
struct TextCallbackTag {};
inline constexpr TextCallbackTag LPSTR_TEXTCALLBACK{};

using PFNLVCOMPARE = int (*)(LPARAM item1, LPARAM item2, LPARAM sortParam);

namespace ui {
class ListModel;
}

class CListCtrl : public CWnd {
  public:
    CListCtrl();
    ~CListCtrl() override;

    int InsertColumn(int column, const std::string& heading, int format = LVCFMT_LEFT, int width = -1);
    int GetColumnWidth(int column) const;

    // Returns the row's index (its sorted place in a sorted list), -1 on failure.
    int InsertItem(int index, const std::string& text);
    int InsertItem(int index, TextCallbackTag);
    bool SetItemText(int row, int column, const std::string& text);
    bool SetItemText(int row, int column, TextCallbackTag);
    std::string GetItemText(int row, int column) const;
    bool SetItemData(int row, DWORD_PTR data);
    DWORD_PTR GetItemData(int row) const;
    bool DeleteItem(int row);
    bool DeleteAllItems();
    int GetItemCount() const;
    // Prepares the list for that many items, before a long fill.
    void SetItemCount(int items);

    unsigned GetItemState(int row, unsigned mask) const;
    bool SetItemState(int row, unsigned state, unsigned mask);
    int GetNextItem(int start, int flags) const;
    int GetSelectedCount() const;
    std::vector<int> GetSelectedItems() const;

    bool EnsureVisible(int row, bool partialOK);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    bool GetItemRect(int row, CRect* rect, int code) const;
    bool GetSubItemRect(int row, int column, int code, CRect* rect) const;
    void GetClientRect(CRect* rect) const override;
    bool Scroll(CSize size);

    // Sorts by the comparator over the rows' item data. Any comparator is
    // safe (a stable merge sort that only ever compares rows of the list).
    bool SortItems(PFNLVCOMPARE compare, DWORD_PTR sortParam);

    CHeaderCtrl* GetHeaderCtrl();
    unsigned SetExtendedStyle(unsigned exStyle);
    unsigned GetExtendedStyle() const { return exStyle_; }

    static QWidget* Build(const ui::ControlTemplate& control, ui::BuildContext& context);

  protected:
    void OnSetRedraw(bool redraw) override;

  private:
    // The model with every row known to the view.
    ui::ListModel* Model() const;
    // The model as the calls that fill a list and read it back use it: rows
    // appended while the list is not redrawn may still be held from the view.
    ui::ListModel* FillModel() const;
    CHeaderCtrl header_;
    unsigned exStyle_ = 0;
};
