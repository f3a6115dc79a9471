/*
 * Helpers for the transfer page's lists. They give the date text of a row, the order of two rows
 * for a column sort, and the host buttons that a selected row enables, judged by its name's
 * extension and its Type.
 */
#include "FileListRules.h"

#include "core/Ascii.h"

#include <ctime>

namespace transfer {

namespace {

bool ContainsAfterFirst(const CString& name, const char* part) {
    // The test is greater than zero, not "found at all", so a part at the very start of a name
    // does not count.
    return name.Find(part) > 0;
}

bool IsDataFileName(const CString& name) {
    return ContainsAfterFirst(name, ".CSV") || ContainsAfterFirst(name, ".csv");
}

int Sign(int n) {
    return (n > 0) - (n < 0);
}

} // namespace

CString FormatListDate(std::int64_t time) {
    int month = 0, day = 0, year = 0;
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (localtime_r(&t, &local)) {
        month = local.tm_mon + 1;
        day = local.tm_mday;
        // tm_year counts from 1900, and the remainder keeps the year's last two digits.
        year = (local.tm_year + 1900) % 100;
    }
    CString text;
    text.Format("%d/%.2d/%.2d", month, day, year); // the list's "%d/%0.2d/%0.2d"
    return text;
}

int CompareFileListItems(const gaugelink::FileListItem& first, const gaugelink::FileListItem& second,
                         int column, bool descending) {
    // Descending swaps the operands, so each column's order turns round without negating any
    // result.
    const gaugelink::FileListItem& a = descending ? second : first;
    const gaugelink::FileListItem& b = descending ? first : second;
    switch (column) {
    case 0:
        return Sign(ascii::CompareNoCase(a.m_strName, b.m_strName));
    case 1:
        return Sign(ascii::CompareNoCase(a.m_strType, b.m_strType));
    case 2: {
        // Times are compared unsigned, so a negative time sorts after every non-negative one.
        const auto x = static_cast<std::uint64_t>(a.m_timeModified);
        const auto y = static_cast<std::uint64_t>(b.m_timeModified);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    default:
        return 0;
    }
}

HostButtonStates HostButtonsAfterClick(const gaugelink::FileListItem* selected) {
    HostButtonStates states;
    if (!selected)
        return states;
    const CString& type = selected->m_strType;
    // A CSV name whose Type is neither empty nor SETUP is a data file. It enables upload, view and
    // export, but never import.
    if (IsDataFileName(selected->m_strName) && !type.IsEmpty() && type != "SETUP") {
        states.upload = states.dataView = states.exportReport = true;
        return states;
    }
    // For any other row, import depends only on a .DAT name, whatever its Type.
    states.importReport =
        ContainsAfterFirst(selected->m_strName, ".DAT") || ContainsAfterFirst(selected->m_strName, ".dat");
    // Upload depends only on a SETUP Type; for example, a ".csv" row typed SETUP uploads but
    // cannot be viewed or exported.
    states.upload = type == "SETUP";
    return states;
}

} // namespace transfer
