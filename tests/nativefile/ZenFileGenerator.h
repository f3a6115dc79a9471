#pragma once
// Seeded data-logger files of every file type, gauge family and version,
// holding every kind of reading the gauge writes, in every shape a block
// takes (A-scans of every sample count with and without their DAC table and
// peak bytes, B-scans of every point count, with their sample store whole or
// two samples a point, with and without an A-scan of their own), each block
// named by the index. Their IDs are any the converter generates (letters or
// numbers in any step and width, behind any prefix) or any labels of the
// manual grids; their header counts anything the file allows ("# ID" 0 among
// them, "# SETUP" any byte); any of the 32 setups are in use and readings name
// any of them; every text (labels, manual IDs, notes, setup names) is any
// printable text, the words the converter writes among them, commas and
// quotes. Every byte of a file is told by its layout: the index ends its fixed
// areas or the last block ends the file, and no record is one the reader
// refuses, so a file cut anywhere is no longer whole.
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ZenFileBuilder.h"

class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    std::uint32_t Any() { return static_cast<std::uint32_t>(engine_()); }
    unsigned Below(unsigned n) { return n == 0 ? 0 : Any() % n; }
    bool OneIn(unsigned n) { return Below(n) == 0; }
    // A sample, A-scan or B-scan count: none, the edges and everything between.
    unsigned Count(unsigned most);
    // Any text of at most that many characters: often one of the words the
    // converter writes or a text with commas and quotes, else printable characters.
    std::string Text(std::size_t most);

  private:
    std::mt19937 engine_;
};

// What the generator put at one position, beyond what a row shows.
struct Planted {
    int aScanPoints = -1; // -1: no A-scan block
    bool peak = false;    // flaw detector
    int dacPoints = 0;    // flaw detector
    int bScanPoints = -1; // -1: no B-scan block
};

// Where one area of a file lies: [begin, end).
struct LayoutArea {
    std::string name;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

struct GeneratedZenFile {
    int fileType = 0;
    int gaugeType = 0;
    int version = 0;
    ZenFileBuilder file;
    std::vector<Planted> planted;  // by position
    std::set<int> setupsInUse;     // the numbers of the setups whose in-use long is not 0
    std::vector<LayoutArea> areas; // the fixed areas, the index and each block, in the file's order
    std::string Describe() const;  // file type, gauge type, version, size
};

// Every file type the gauge writes (0 to 12), in the order the seeds take them.
inline constexpr int kFileTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

struct ZenFileShape {
    // The file types taken in turn by the seed.
    std::vector<int> fileTypes = {std::begin(kFileTypes), std::end(kFileTypes)};
    // The gauge families drawn from: the two thickness gauges, the flaw
    // detector, and one read with the thickness layouts (the magnetic gauge).
    std::vector<int> gaugeTypes = {5, 6, 7, 8};
    // Hundreds of positions (a linear file up to 1,500, grids up to 24 x 24
    // and 8 x 8 x 8, manual grids up to 16 x 16, 7 x 7 x 7 and 5 x 5 x 5 x 5),
    // so that a file holds hundreds of tables; else a few (a linear file
    // mostly up to 8, now and then up to 70), so that cutting every area stays cheap.
    bool manyPositions = false;
};

// The sizes the file is cut to: every byte of its last area, and the first,
// second, middle and last byte of every other area. Ascending, each short of
// the whole file. With lastCuts the last area is sampled by about as many
// cuts, its first and last byte always, unless it is the block whose end no
// reader reads (a flaw detector's A-scan of a version below 9): every byte.
std::vector<std::size_t> CutSizes(const GeneratedZenFile& g, std::size_t lastCuts = 0);

// A file of the shape, of a gauge family and a version the seed draws.
GeneratedZenFile GenerateZenFile(unsigned seed, const ZenFileShape& shape = {});
