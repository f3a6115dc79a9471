// Tab walks every shipped dialog template in the order a reader reads it:
// rows from top to bottom, left to right in a row; a group box is read whole
// before what stands beside it, and so are the columns a template lays out as
// a table of its own. A group of radio buttons is one stop.
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShippedTemplates.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/Wnd.h"

namespace {

// Columns a template lays out as a table, each read top to bottom before the
// next: the notes "A" to "H" beside "I" to "P", the custom points 0 to 9
// beside 10 to 19, the data view's two copy buttons beside its two print
// buttons.
const std::map<int, std::vector<std::vector<int>>> kTableColumns = {
    {151,
     {{1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140}, {1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148}}},
    {162,
     {{1159, 1160, 1161, 1162, 1163, 1164, 1165, 1166, 1167, 1168},
      {1169, 1170, 1171, 1172, 1173, 1174, 1175, 1176, 1177, 1178}}},
    {142, {{1049, 1052}, {1048, 1047}}},
};

// Templates whose order is their own. The folder picker opens on its OK
// button: its tree selects a folder as soon as it takes the focus, and with a
// start folder that is missing nothing is to be selected.
const std::map<int, std::vector<int>> kOwnOrder = {
    {131, {1, 2, 1009, 1010}},
};

struct Box {
    QRect rect;
    int id = 0;                // a control Tab stops at; 0 for a block
    std::vector<Box> children; // a block's contents
};

std::vector<int> ReadingOrder(std::vector<Box> boxes);

// The ids of a box in reading order.
void AppendIds(const Box& box, std::vector<int>& ids) {
    if (box.id)
        ids.push_back(box.id);
    else
        for (int id : ReadingOrder(box.children))
            ids.push_back(id);
}

// Boxes that overlap horizontally stand in one column of a row.
std::vector<std::vector<Box>> Columns(std::vector<Box> row) {
    std::sort(row.begin(), row.end(),
              [](const Box& a, const Box& b) { return a.rect.left() < b.rect.left(); });
    std::vector<std::vector<Box>> columns;
    int right = 0;
    for (Box& box : row) {
        if (columns.empty() || box.rect.left() > right) {
            columns.emplace_back();
            right = box.rect.right();
        }
        right = std::max(right, box.rect.right());
        columns.back().push_back(std::move(box));
    }
    return columns;
}

// Rows: a box whose top lies above the bottom of the row so far joins it.
std::vector<int> ReadingOrder(std::vector<Box> boxes) {
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const Box& a, const Box& b) { return a.rect.top() < b.rect.top(); });
    std::vector<int> ids;
    for (std::size_t first = 0; first < boxes.size();) {
        std::size_t end = first + 1;
        int bottom = boxes[first].rect.bottom();
        while (end < boxes.size() && boxes[end].rect.top() < bottom)
            bottom = std::max(bottom, boxes[end++].rect.bottom());
        std::vector<Box> row(boxes.begin() + long(first), boxes.begin() + long(end));
        const auto columns = Columns(std::move(row));
        for (const auto& column : columns) {
            if (column.size() == 1)
                AppendIds(column.front(), ids);
            else if (columns.size() == 1) // one column of several rows, each a line of its own
                for (const Box& box : column)
                    AppendIds(box, ids);
            else
                for (int id : ReadingOrder(column))
                    ids.push_back(id);
        }
        first = end;
    }
    return ids;
}

// A group of radio buttons is one stop, as in any dialog: its checked
// button, or its first while none is checked; the arrow keys move within it.
bool StopOfItsGroup(const QWidget* w) {
    const auto* radio = qobject_cast<const QRadioButton*>(w);
    const QButtonGroup* group = radio ? radio->group() : nullptr;
    if (!group || !group->exclusive() || radio->isChecked())
        return true;
    return !group->checkedButton() && group->buttons().value(0) == radio;
}

bool TabStop(const QWidget* w, const QWidget* window) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(window) && w->isEnabled() &&
           StopOfItsGroup(w);
}

// The controls Tab stops at, with group boxes and table columns as blocks.
std::vector<Box> LayoutOf(QWidget* window, int templateId) {
    std::vector<Box> loose;
    std::vector<Box> groups;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(window))
            continue;
        if (w->inherits("QGroupBox"))
            groups.push_back({w->geometry(), 0, {}});
        else if (TabStop(w, window))
            loose.push_back({w->geometry(), ui::ControlId(w), {}});
    }
    auto take = [&](auto belongs) {
        std::vector<Box> taken;
        for (auto it = loose.begin(); it != loose.end();)
            if (belongs(*it)) {
                taken.push_back(*it);
                it = loose.erase(it);
            } else {
                ++it;
            }
        return taken;
    };
    const auto table = kTableColumns.find(templateId);
    if (table != kTableColumns.end())
        for (const auto& column : table->second) {
            Box block;
            block.children = take(
                [&](const Box& b) { return std::find(column.begin(), column.end(), b.id) != column.end(); });
            for (const Box& b : block.children)
                block.rect = block.rect.united(b.rect);
            groups.push_back(std::move(block));
        }
    for (Box& group : groups)
        if (group.children.empty())
            group.children = take([&](const Box& b) { return group.rect.contains(b.rect); });
    loose.insert(loose.end(), groups.begin(), groups.end());
    return loose;
}

// The control of a focused widget (a combo box's edit, a list's viewport).
int ControlOf(QWidget* focus, QWidget* window) {
    while (focus && focus->parentWidget() != window)
        focus = focus->parentWidget();
    return focus ? ui::ControlId(focus) : 0;
}

// The controls Tab reaches from the first, until it comes round again.
std::vector<int> TabWalk(QWidget* window, int first, std::size_t stops) {
    std::vector<int> walk;
    QWidget* start = nullptr;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (ui::ControlId(w) == first && TabStop(w, window))
            start = w;
    if (!start)
        return walk;
    start->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < stops + 1; ++i) {
        QWidget* focus = QApplication::focusWidget();
        const int id = ControlOf(focus, window);
        if (i > 0 && id == first)
            break;
        walk.push_back(id);
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
    }
    return walk;
}

std::string Text(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids)
        text += std::to_string(id) + " ";
    return text;
}

TEST(ShippedTemplates, TabFollowsTheReadingOrder) {
    int templates = 0;
    for (const ShippedTemplate& shipped : ShippedTemplates()) {
        const auto& parsed = shipped.dialog;
        ASSERT_TRUE(parsed) << shipped.name;
        SCOPED_TRACE(shipped.name);
        CDialog dialog(parsed->id);
        ASSERT_TRUE(dialog.Create(parsed->id, nullptr));
        QWidget* window = dialog.GetSafeHwnd();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
        const auto own = kOwnOrder.find(parsed->id);
        const std::vector<int> reading =
            own != kOwnOrder.end() ? own->second : ReadingOrder(LayoutOf(window, parsed->id));
        ++templates;
        if (!reading.empty()) {
            EXPECT_EQ(Text(TabWalk(window, reading.front(), reading.size())), Text(reading));
        }
        dialog.DestroyWindow();
    }
    EXPECT_GT(templates, 30);
}

} // namespace
