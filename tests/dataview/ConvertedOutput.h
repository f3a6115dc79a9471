#pragma once
// Seeded data-logger files (ZenFileGenerator) in the layouts the detailed
// export writes, and their detailed output as the converter writes it.
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "ConverterProgram.h"
#include "TempFolder.h"
#include "ZenFileGenerator.h"
#include "nativefile/DataLoggerSession.h"

namespace dataview_test {

// The layouts the detailed export writes, taken in turn by the seed.
inline constexpr int kDetailedLayouts[] = {0, 8, 1, 2, 3, 4, 5, 10, 11, 12};

// A file of the seed's layout, of a corrosion gauge, a precision gauge or
// the flaw detector; of hundreds of positions or of a few.
inline GeneratedZenFile GenerateDetailedInput(unsigned seed, bool manyPositions) {
    ZenFileShape shape;
    shape.fileTypes = {std::begin(kDetailedLayouts), std::end(kDetailedLayouts)};
    shape.gaugeTypes = {nativefile::kCorrosionGauge, nativefile::kPrecisionGauge, nativefile::kFlawDetector};
    shape.manyPositions = manyPositions;
    return GenerateZenFile(seed, shape);
}

// The detailed output of the file, converted in a fresh folder.
inline std::string ConvertDetailed(const GeneratedZenFile& g) {
    TempFolder folder;
    const std::string path = g.file.WriteTo(folder / "ROUND.ZEN").string();
    const char* argv[] = {"Zentas_DL_File_Converter", path.c_str(), "d", "a"};
    ConsoleCapture console;
    if (converter::RunConverter(4, argv) != 0) {
        ADD_FAILURE() << "the converter failed:\n" << console.Text();
        return {};
    }
    return ReadWholeFile(folder / "ROUND_detailed_output.csv");
}

} // namespace dataview_test
