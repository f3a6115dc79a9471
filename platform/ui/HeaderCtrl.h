#pragma once
// The header of a report list. Items with the owner-draw format are drawn by
// the attached header object's DrawItem.
#include <QHeaderView>
#include <string>

#include "ui/Dc.h"
#include "ui/Wnd.h"

constexpr unsigned HDI_WIDTH = 0x0001;
constexpr unsigned HDI_TEXT = 0x0002;
constexpr unsigned HDI_FORMAT = 0x0004;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_STRING = 0x4000;
constexpr int HDF_OWNERDRAW = 0x8000;

constexpr unsigned ODS_SELECTED = 0x0001;

namespace ui {
class ListHeaderView;
}

struct HDITEM {
    unsigned mask = 0;
    int cxy = 0;
    std::string text;
    int fmt = 0;
};

struct DRAWITEMSTRUCT {
    CDC* pDC = nullptr;
    int itemID = 0;
    unsigned itemState = 0; // ODS_SELECTED while the item is pressed
    CRect rcItem;
};

class CHeaderCtrl : public CWnd {
  public:
    ~CHeaderCtrl() override;
    int GetItemCount() const;
    bool GetItem(int index, HDITEM* item) const;
    bool SetItem(int index, const HDITEM* item);
    bool GetItemRect(int index, CRect* rect) const;
    // Takes over drawing of a list's header window (GetHeaderCtrl()->GetSafeHwnd()).
    bool SubclassWindow(QWidget* headerWindow);

  protected:
    virtual void DrawItem(DRAWITEMSTRUCT* draw) { (void)draw; }

  private:
    friend class ui::ListHeaderView;
};

namespace ui {

// The Qt header of a report list: keeps each item's format and hands the
// owner-drawn ones to the header object that subclassed it.
class ListHeaderView : public QHeaderView {
  public:
    explicit ListHeaderView(QWidget* parent);
    int Format(int section) const;
    void SetFormat(int section, int format);
    void InsertFormat(int section, int format);
    void SetDrawer(CHeaderCtrl* drawer) { drawer_ = drawer; }
    CHeaderCtrl* Drawer() const { return drawer_; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

  private:
    std::vector<int> formats_;
    CHeaderCtrl* drawer_ = nullptr;
};

} // namespace ui
