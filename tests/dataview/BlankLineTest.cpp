// A line of nothing but blanks and tabs is a blank line wherever one stands:
// a hand-edited separator reads as the empty line it replaces.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DetailedExportText.h"
#include "LoaderTestSupport.h"

using namespace dataview;
using namespace dataview_test;

namespace {

const std::vector<std::string> kBlankForms = {" ", "\t", "   ", " \t \t"};

// Start offsets of the text's empty lines (LF line ends).
std::vector<std::size_t> EmptyLines(const std::string& text) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] == '\n'))
            at.push_back(i);
    return at;
}

std::string WithBlanksAt(std::string text, std::size_t at, const std::string& blanks) {
    return text.insert(at, blanks);
}

} // namespace

TEST(BlankLines, ABlankSeparatorReadsAsTheEmptyLineItReplaces) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(DATAVIEW_FIXTURES))
        names.push_back(entry.path().filename().string());
    for (const std::string& name : names) {
        const std::string text = Fixture(name);
        const DataLoggerCsvFile expected = LoadBothLineEnds(text);
        for (const std::size_t at : EmptyLines(text))
            for (const std::string& blanks : kBlankForms) {
                SCOPED_TRACE(name + " at " + std::to_string(at) + " [" + blanks + "]");
                EXPECT_TRUE(LoadBothLineEnds(WithBlanksAt(text, at, blanks)) == expected);
            }
    }
}
