#pragma once
// The product check of a chosen file: a file whose first line names a
// product after "PRODUCT:" and one blank is converted only when that product
// is "47-310". A line without "PRODUCT:", a line that begins with it and a
// file that cannot be read pass.
#include <string>
#include <string_view>

namespace tools::convertershared {

bool FirstLinePassesProductCheck(std::string_view line);
bool FilePassesProductCheck(const std::string& path);

} // namespace tools::convertershared
