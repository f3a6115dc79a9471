/*
 * Writes the classic templates. Each public writer passes its type word and its own columns to
 * WriteClassic, which checks the type and model and then lets WriteTemplateFile call back with the
 * file name and a stamp to build the text. The text is the product line, then one header line and
 * one value line from TemplateText. Those lines hold the common leading columns, the type's own
 * columns in order, the zero counts and the two stamps. ClassicTestPoints turns a boiler pattern
 * into its start, end and test-point cells.
 */
#include "filecreate/ClassicTemplate.h"

#include "core/Ascii.h"

namespace filecreate {

namespace {

using Columns = std::vector<std::pair<std::string, std::string>>;

WriteOutcome WriteClassic(const WriteContext& ctx, const ClassicCommon& v, const char* typeWord,
                          const Columns& own) {
    // A type that does not match the writer's word, ignoring case, or a model whose form is not
    // classic, is refused before anything is written.
    if (!ascii::EqualsNoCase(v.type, typeWord) || (v.model && v.model->form != TemplateForm::Classic))
        return RefuseTemplateFile(ctx, v.fileName);
    const std::string productCode = v.model ? v.model->productCode : "";
    // Without a model, the product code is empty and the version is written as "v1.09A".
    const std::string version = v.model ? v.model->version : "v1.09A";
    // Any save mode other than THK+ASCAN, ignoring case, writes AScan OFF.
    const bool ascan = ascii::EqualsNoCase(v.saveMode, "THK+ASCAN");
    return WriteTemplateFile(
        ctx, v.fileName,
        [&](const std::string& fileName, const std::string& stamp) -> std::optional<std::string> {
            TemplateText t;
            t.Line("Product:" + productCode + ",Version:" + version + ",");
            Columns columns = {{"Filename", fileName},
                               {"Type", typeWord},
                               {"Version", "1"},
                               {"AScan", ascan ? "ON" : "OFF"}};
            columns.insert(columns.end(), own.begin(), own.end());
            // A new classic template always starts with 0 IDs, 0 setups and 0 notes.
            columns.insert(columns.end(), {{"# ID", "0"},
                                           {"# Setup", "0"},
                                           {"# Notes", "0"},
                                           {"Created", stamp},
                                           {"Last Saved", stamp}});
            t.HeaderAndValues(columns);
            // Invalid text returns no text to WriteTemplateFile.
            if (!t.Valid())
                return std::nullopt;
            return t.Text();
        });
}

} // namespace

ClassicTestPointCells ClassicTestPoints(const std::string& pattern) {
    ClassicTestPointCells cells;
    // With no dash, find gives npos and substr keeps the whole pattern, so start and end are both
    // the pattern.
    cells.start = pattern.substr(0, pattern.find('-'));
    const auto last = pattern.rfind('-');
    cells.end = last == std::string::npos ? pattern : pattern.substr(last + 1);
    // Only this pattern keeps its dashes; "N-E-S-W" gives start N, end W and test points NESW.
    if (pattern == "0-90-180-270") {
        cells.testPoints = pattern;
    } else {
        for (char c : pattern)
            if (c != '-')
                cells.testPoints += c;
    }
    return cells;
}

WriteOutcome WriteClassicLinear(const WriteContext& ctx, const ClassicLinearValues& v) {
    return WriteClassic(ctx, v, "LINEAR", {{"Start Row", v.start}, {"End Row", v.end}});
}

WriteOutcome WriteClassic2D(const WriteContext& ctx, const Classic2DValues& v) {
    return WriteClassic(ctx, v, "2D",
                        {{"Start Col", v.startCol},
                         {"Start Row", v.startRow},
                         {"End Col", v.endCol},
                         {"End Row", v.endRow},
                         {"1st Inc", v.firstInc}});
}

WriteOutcome WriteClassic3D(const WriteContext& ctx, const Classic3DValues& v) {
    return WriteClassic(ctx, v, "3D",
                        {{"Start Col", v.startCol},
                         {"Start Row", v.startRow},
                         {"Start Elev", v.startElev},
                         {"End Col", v.endCol},
                         {"End Row", v.endRow},
                         {"End Elev", v.endElev},
                         {"1st Inc", v.firstInc},
                         {"2nd Inc", v.secondInc}});
}

WriteOutcome WriteClassicBoiler(const WriteContext& ctx, const ClassicBoilerValues& v) {
    // The boiler's start and end test-point cells come from the first and last entries of the
    // chosen pattern.
    const auto tp = ClassicTestPoints(v.testPoints);
    return WriteClassic(ctx, v, "BOILER",
                        {{"Start Tube", v.startTube},
                         {"Start Test Pt", tp.start},
                         {"Start Elev", v.startElev},
                         {"End Tube", v.endTube},
                         {"End Test Pt", tp.end},
                         {"End Elev", v.endElev},
                         {"Test Pts", tp.testPoints},
                         {"1st Inc", v.firstInc},
                         {"2nd Inc", v.secondInc}});
}

} // namespace filecreate
