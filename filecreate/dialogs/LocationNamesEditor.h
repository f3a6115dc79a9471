#pragma once
// What a manual grid dialog asks of the location-name dialog for one
// dimension, and the function that runs it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace filecreate {

// What the location-name dialog is given for one dimension.
struct LocationNamesRequest {
    int locations = 1;
    int labelSize = 1;
    int maxLabelSize = 1;
    int labelSizeLimit = 19;
    std::vector<std::string> labels; // the current labels, row by row
};
// Runs the location-name dialog: exactly request.locations labels when it
// ended with OK, nothing otherwise.
using LocationNamesEditor =
    std::function<std::optional<std::vector<std::string>>(const LocationNamesRequest&)>;

} // namespace filecreate
