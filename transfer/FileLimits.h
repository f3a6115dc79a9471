#pragma once
// How much of a file the transfer and merge pages read (core/BoundedRead.h):
// a gauge data file the export or a merge reads whole, the files a search
// compares and a file to upload stop at 64 MiB, as much as a reply of the
// gauge kept in memory may hold; the largest grid its labels can name, ZZ
// columns by 9999 rows of readings, is about 42 MB.
#include <cstddef>

namespace transfer {

inline constexpr std::size_t kMaxDataFileBytes = std::size_t(64) << 20;

} // namespace transfer
