#pragma once
// One row of the gauge list or the host list.
#include "core/CString.h"

#include <cstdint>

namespace gaugelink {

struct FileListItem {
    CString m_strName;               // file name as listed
    CString m_strType;               // Type text; empty when the file has none
    std::int64_t m_timeModified = 0; // seconds since 1970-01-01 00:00 UTC; 0 = no date
};

} // namespace gaugelink
