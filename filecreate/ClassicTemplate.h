#pragma once
// The classic template form of the older models: "Product:%s,Version:%s,",
// one header names line and one value line, nothing else. One writer per
// type; each takes the values its dialog holds.
#include "filecreate/GaugeModel.h"
#include "filecreate/TemplateFile.h"

#include <string>

namespace filecreate {

// What every classic dialog holds. The model is the product-list row itself,
// so a display name changed in AppConfig.ini keeps its product code; nullptr
// writes an empty product code.
struct ClassicCommon {
    const GaugeModel* model = nullptr;
    std::string type;     // m_strType as the create-file page handed it
    std::string fileName; // m_strFileName as typed
    std::string saveMode; // "THK ONLY" or "THK+ASCAN"
};

// Type word "LINEAR".
struct ClassicLinearValues : ClassicCommon {
    std::string start, end;
};

// Type word "2D".
struct Classic2DValues : ClassicCommon {
    std::string startCol, startRow, endCol, endRow, firstInc;
};

// Type word "3D".
struct Classic3DValues : ClassicCommon {
    std::string startCol, startRow, startElev, endCol, endRow, endElev, firstInc, secondInc;
};

// Type word "BOILER". testPoints is the selected pattern ("N-E-S-W", ...).
struct ClassicBoilerValues : ClassicCommon {
    std::string startTube, startElev, endTube, endElev, testPoints, firstInc, secondInc;
};

WriteOutcome WriteClassicLinear(const WriteContext& ctx, const ClassicLinearValues& v);
WriteOutcome WriteClassic2D(const WriteContext& ctx, const Classic2DValues& v);
WriteOutcome WriteClassic3D(const WriteContext& ctx, const Classic3DValues& v);
WriteOutcome WriteClassicBoiler(const WriteContext& ctx, const ClassicBoilerValues& v);

// The cells a classic test-point pattern gives: the text before the first
// "-", the text after the last "-", and the pattern without its "-"
// ("0-90-180-270" stays as it is).
struct ClassicTestPointCells {
    std::string start, end, testPoints;
};
ClassicTestPointCells ClassicTestPoints(const std::string& pattern);

} // namespace filecreate
