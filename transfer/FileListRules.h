#pragma once
// How the transfer page shows, sorts and acts on the rows of its two lists.
#include "core/CString.h"
#include "gaugelink/FileListItem.h"

#include <cstdint>

namespace transfer {

// "%d/%0.2d/%0.2d": month, day and the year's last two digits of the local
// date; "0/00/00" when the time cannot be converted.
CString FormatListDate(std::int64_t time);

// The order of two rows by column 0 (name), 1 (Type), both ignoring ASCII
// case, or 2 (time, unsigned); any other column holds them equal. -1, 0 or 1
// (names and Types: the sign of the comparison).
int CompareFileListItems(const gaugelink::FileListItem& a, const gaugelink::FileListItem& b, int column,
                         bool descending);

// Which host buttons are enabled after a selection in the host list, made
// with the mouse or the keys.
struct HostButtonStates {
    bool upload = false;
    bool dataView = false;
    bool exportReport = false;
    bool importReport = false;
    bool operator==(const HostButtonStates&) const = default;
};
// The selected row, or none.
HostButtonStates HostButtonsAfterClick(const gaugelink::FileListItem* selected);

} // namespace transfer
