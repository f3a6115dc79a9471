#pragma once
// The newer template form of the family models and the magnetic model: the
// "ZOD: 1,Product: ..." line, the header names and values of the type, then
// the labelled blocks the type has. One writer per type; each takes the values
// its dialog holds and writes through the frame of TemplateFile.h.
#include "filecreate/GaugeModel.h"
#include "filecreate/TemplateFile.h"

#include <string>
#include <vector>

namespace filecreate {

// What every ZOD dialog holds.
struct ZodCommon {
    const GaugeModel* model = nullptr; // FindGaugeModel(m_strProduct)
    std::string type;                  // m_strType as the create-file page handed it
    std::string fileName;              // m_strFileName as typed
    std::string description, location, inspectorId;
    // Note lines as ReadNotesFile gave them ("A,INLET"); empty: the sixteen
    // empty designators. Ignored for "QLM", whose templates have no notes.
    std::vector<std::string> notes;
};

// Type word "LINEAR".
struct ZodLinearValues : ZodCommon {
    std::string prefix, startCol, endCol, colStep, pattern;
};

// Type word "LINEAR" (written "LINEAR+CPT"). The custom point names as the
// chosen preset or the custom point dialog gave them, empty ones included;
// the first and last non-empty names are the start and end custom point.
struct ZodLinearCptValues : ZodCommon {
    std::string prefix, startCol, endCol, firstInc, colStep, pattern;
    std::vector<std::string> customPoints;
};

// Type word "2D".
struct Zod2DValues : ZodCommon {
    std::string prefix, startCol, startRow, endCol, endRow, firstInc, colStep, rowStep, pattern;
};

// Type word "2D" (written "2D+CPT").
struct Zod2DCptValues : ZodCommon {
    std::string prefix, startCol, startRow, endCol, endRow, firstInc, secondInc, colStep, rowStep, pattern;
    std::vector<std::string> customPoints;
};

// Type word "3D". The elevation fields fill Start Point, End Point, Point Step.
struct Zod3DValues : ZodCommon {
    std::string prefix, startCol, startRow, startElev, endCol, endRow, endElev;
    std::string firstInc, secondInc, colStep, rowStep, elevStep, pattern;
};

// Type word "BOILER" (family models only). The test point names as customPoints.
struct ZodBoilerValues : ZodCommon {
    std::string prefix, startTube, startElev, endTube, endElev, elevUnits;
    std::string firstInc, secondInc, tubeStep, elevStep, pattern;
    std::vector<std::string> testPoints;
};

// Type word "MANUAL": at most 255 IDs in list order.
struct ZodManualValues : ZodCommon {
    std::string pattern;
    std::vector<std::string> ids;
};

// Type words "2D MANUAL", "3D MANUAL", "4D MANUAL" (written with "-"; family
// models only). One label list and one location count per dimension, and the
// increment list texts ("Dimension 1" ...): one for 2D, two for 3D, three for 4D.
struct ZodManualGridValues : ZodCommon {
    std::vector<std::vector<std::string>> labels;
    std::vector<int> locations;
    std::vector<std::string> increments;
    std::string pattern;
};

constexpr std::size_t kMaxManualIds = 255;

WriteOutcome WriteZodLinear(const WriteContext& ctx, const ZodLinearValues& v);
WriteOutcome WriteZodLinearCpt(const WriteContext& ctx, const ZodLinearCptValues& v);
WriteOutcome WriteZod2D(const WriteContext& ctx, const Zod2DValues& v);
WriteOutcome WriteZod2DCpt(const WriteContext& ctx, const Zod2DCptValues& v);
WriteOutcome WriteZod3D(const WriteContext& ctx, const Zod3DValues& v);
WriteOutcome WriteZodBoiler(const WriteContext& ctx, const ZodBoilerValues& v);
// More than kMaxManualIds IDs: refused with IDS_MSG_ARRAY_SIZE_TOO_LARGE.
WriteOutcome WriteZodManual(const WriteContext& ctx, const ZodManualValues& v);
WriteOutcome WriteZodManualGrid(const WriteContext& ctx, const ZodManualGridValues& v);

// "DIM1" .. "DIM4" for the list texts "Dimension 1" .. "Dimension 4"
// (ignoring case); empty for any other text.
std::string DimensionIncrementWord(std::string_view listText);

} // namespace filecreate
