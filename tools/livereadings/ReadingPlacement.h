#pragma once
// Where the readings go: the settings applied by O&K, the reading text turned
// into a cell value, and the stepping of the target cell in single send and
// in the grid.
#include <string>

namespace tools::livereadings {

enum class GridDirection { Column = 0, Row = 1 };

// Where single send goes after a reading.
enum class SingleSendStep { Stay, ByRow, ByColumn };

struct PlacementSettings {
    bool grid = false;                          // else single send
    SingleSendStep step = SingleSendStep::Stay; // kept while the grid is chosen
    GridDirection direction = GridDirection::Column;
    int number = 1;      // columns (direction Column) or rows (direction Row) of the grid, 1..100
    int startColumn = 1; // 1-based
    int startRow = 1;
    bool headings = false;
    bool useExisting = false;
    bool operator==(const PlacementSettings&) const = default;
};

// The gauge type chosen for the readings.
enum class ReadingKind { None, Thickness, FlawDetector };

// The cell value of a reading text: "0.2534 IN" -> "0.2534"; "UFLO" stays;
// "thickness unavailable" (any case) and a text with no blank give "".
// A flaw detector's "GATE A,45.2% FSH" -> "45.2".
std::string ParseReading(const std::string& reading, ReadingKind kind);

// The grid counters: the data cell of a reading is one row below and one
// column right of (row, column); the heading counters number the rows
// (direction Column) or the columns (direction Row).
struct GridCounters {
    int row = 1;
    int column = 1;
    int columnHeading = 1;
    int rowHeading = 1;
    bool operator==(const GridCounters&) const = default;
};

// The counters after a reading: along the direction until the grid's end,
// then back to its start one line further.
GridCounters AdvanceGrid(const PlacementSettings& settings, GridCounters counters);

// The single-send target after a reading at (row, column).
void AdvanceSingleSend(const PlacementSettings& settings, int& row, int& column);

} // namespace tools::livereadings
