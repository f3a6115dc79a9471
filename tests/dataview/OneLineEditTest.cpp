// One line of a converter output that the loader does not expect costs at
// most the reading it belongs to, never the readings after it, and the load
// names the lines it could not read. Seeded converter outputs of every gauge
// family and layout; in each, lines of every kind (head, notes, column lines,
// rows, waveform titles, samples, settings, gate and DAC lines, B-scan
// tables, setups) edited one at a time: a TAB or a blank before or after a
// comma or before the line's word, a character changed, the line doubled or
// removed, an empty line written as commas (as a spreadsheet saves it), a
// CR LF line end in an LF file. Every reading of the unedited output that the
// edited line is no part of must load with the same values; the one it is part
// of may lose what the line held, or more only when the load says so; and no
// line is read as a reading but a row (a doubled one, or one given an ID)
// unless the load says so.
//
// CI runs a small seeded sample (one line of each kind a file, one way of each
// edit). QUORIX_EDIT_SWEEP_FILES=N (and QUORIX_EDIT_SWEEP_FIRST_SEED) edits the
// lines of N files in every way and prints the figures.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ConvertedOutput.h"
#include "DetailedExportText.h"
#include "LoaderTestSupport.h"
#include "core/Ascii.h"
#include "datafile/DataFileGrammar.h"
#include "datafile/LineCursor.h"
#include "dataview/DataFileLoader.h"

using namespace dataview;
using dataview_test::LoadedReading;
using dataview_test::LoadedReadings;

namespace {

constexpr unsigned kFirstSeed = 6300;
constexpr unsigned kSampleFiles = 10; // one of each layout
// Lines of one kind a file that the full sweep edits at most.
constexpr std::size_t kMostLinesOfAKind = 80;

enum class Kind {
    Identification,
    HeaderNames,
    HeaderValues,
    Head, // labels, description and custom point lines
    NotesTitle,
    Note,
    Blank,
    FirstColumnLine,
    ColumnLine,
    Row,
    Title,
    Sample,
    LoneComma,
    Settings,
    Gate,
    DacTitle,
    DacHeader,
    DacPoint,
    BScanHeader,
    BScanPosition,
    SetupHeader,
    Setup,
    Count
};

const char* const kKindNames[] = {
    "identification", "header names",      "header values", "head",      "notes title", "note",
    "blank",          "first column line", "column line",   "row",       "title",       "sample",
    "lone comma",     "settings",          "gate",          "DAC title", "DAC header",  "DAC point",
    "B-scan header",  "B-scan position",   "setup header",  "setup"};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(Kind::Count));

// A line of the output: its kind and the reading it is part of (-1: none).
struct OutputLine {
    std::string text;
    Kind kind = Kind::Head;
    int reading = -1;
};

constexpr std::string_view kBScanHeader = ",BSCAN INDEX,THICKNESS,UNITS,ALARM,MIN/MAX";

const char* ColumnLineOf(int gaugeType) {
    return gaugeType == nativefile::kCorrosionGauge   ? dataview_test::kCorrosionHeader
           : gaugeType == nativefile::kPrecisionGauge ? dataview_test::kPrecisionHeader
                                                      : dataview_test::kFlawHeader;
}

// The output's lines by the converter's exact lines: the head up to the
// first column line, each row with its section up to the next column line,
// the setups after the blank line that comes before them.
std::vector<OutputLine> ClassifyLines(const std::string& detailed, int gaugeType) {
    std::vector<OutputLine> lines;
    for (datafile::LineCursor cursor(detailed); cursor.Next();)
        lines.push_back({std::string(cursor.Current())});
    const std::string columnLine = ColumnLineOf(gaugeType);
    const auto setupsBegin = [&](std::size_t at) {
        return at + 1 < lines.size() && lines[at].text.empty() &&
               (lines[at + 1].text.starts_with("SETUP #,") || lines[at + 1].text.starts_with("SETUP,"));
    };
    std::size_t i = 0;
    for (int notes = -1; i < lines.size() && lines[i].text != columnLine; ++i) {
        OutputLine& line = lines[i];
        line.kind = i == 0   ? Kind::Identification
                    : i == 1 ? Kind::HeaderNames
                    : i == 2 ? Kind::HeaderValues
                             : Kind::Head;
        if (i > 2 && line.text == "NOTES DESIGNATOR,NOTE TEXT") {
            line.kind = Kind::NotesTitle;
            notes = 16;
        } else if (i > 2 && notes > 0) {
            line.kind = Kind::Note;
            --notes;
        } else if (line.text.empty()) {
            line.kind = Kind::Blank;
        }
    }
    if (i == lines.size())
        return lines;
    lines[i++].kind = Kind::FirstColumnLine;
    int reading = -1;
    bool inSection = false, bScan = false, dac = false;
    for (; i < lines.size() && !setupsBegin(i); ++i) {
        OutputLine& line = lines[i];
        const std::string& text = line.text;
        if (text == columnLine) {
            line.kind = Kind::ColumnLine;
            inSection = false;
            continue;
        }
        // A section's first line as the converter writes it; a row may begin so too.
        const bool title = text.starts_with(",MAX DATA [") && std::count(text.begin(), text.end(), ',') == 1;
        if (!inSection && (title || text == kBScanHeader)) {
            inSection = true;
            bScan = !title;
            dac = false;
        }
        if (!inSection && !text.empty()) {
            line.kind = Kind::Row;
            line.reading = ++reading;
            continue;
        }
        line.reading = reading;
        if (text.empty())
            line.kind = Kind::Blank;
        else if (text == ",")
            line.kind = Kind::LoneComma;
        else if (text == kBScanHeader)
            line.kind = Kind::BScanHeader;
        else if (bScan)
            line.kind = Kind::BScanPosition;
        else if (text.starts_with(",MAX DATA [") || text.starts_with(",MIN DATA [") ||
                 text.starts_with(",PEAK MAX DATA ["))
            line.kind = Kind::Title;
        else if (text.starts_with(",GATE "))
            line.kind = Kind::Gate;
        else if (text.starts_with(",DAC,"))
            line.kind = Kind::DacTitle, dac = true;
        else if (dac && text.starts_with(",THICKNESS,"))
            line.kind = Kind::DacHeader;
        else if (dac)
            line.kind = Kind::DacPoint;
        else if (text.find('=') != std::string::npos)
            line.kind = Kind::Settings;
        else
            line.kind = Kind::Sample;
    }
    for (; i < lines.size(); ++i) {
        OutputLine& line = lines[i];
        line.kind = line.text.empty()                   ? Kind::Blank
                    : line.text.starts_with("SETUP #,") ? Kind::SetupHeader
                                                        : Kind::Setup;
    }
    return lines;
}

// The readings of the unedited file that the edited load lacks, or holds with
// less than they had. Past the readings both loads begin and end with alike,
// each reading is matched in order; one without its like is paired with an
// edited reading in its place left over, in order, which holds at least as
// much when it was read with what the edited line now holds. The edited
// readings left over past those are added: lines read as readings.
struct Loss {
    std::vector<int> lost; // reference readings
    std::size_t items = 0; // characters they lack
    std::size_t added = 0; // readings the unedited file does not hold
};

Loss Compare(const std::vector<LoadedReading>& expected, const std::vector<LoadedReading>& got) {
    std::size_t head = 0, tail = 0;
    while (head < expected.size() && head < got.size() && expected[head] == got[head])
        ++head;
    while (tail < expected.size() - head && tail < got.size() - head &&
           expected[expected.size() - 1 - tail] == got[got.size() - 1 - tail])
        ++tail;
    std::vector<int> unmatched;
    std::vector<bool> taken(got.size(), false);
    std::size_t next = head;
    for (std::size_t r = head; r < expected.size() - tail; ++r) {
        std::size_t g = next;
        while (g < got.size() - tail && !(got[g] == expected[r]))
            ++g;
        if (g < got.size() - tail) {
            taken[g] = true;
            next = g + 1;
        } else {
            unmatched.push_back(static_cast<int>(r));
        }
    }
    std::vector<std::size_t> leftOver;
    for (std::size_t g = head; g < got.size() - tail; ++g)
        if (!taken[g])
            leftOver.push_back(g);
    Loss loss;
    loss.added = leftOver.size() - std::min(leftOver.size(), unmatched.size());
    for (std::size_t k = 0; k < unmatched.size(); ++k) {
        const LoadedReading& r = expected[static_cast<std::size_t>(unmatched[k])];
        const std::size_t held = k < leftOver.size() ? got[leftOver[k]].Items() : 0;
        if (k < leftOver.size() && held >= r.Items())
            continue;
        loss.lost.push_back(unmatched[k]);
        loss.items += r.Items() - std::min(held, r.Items());
    }
    return loss;
}

struct Edit {
    std::string name;
    std::vector<std::string> lines; // the edited line's replacement: none, one or two lines
    bool harmless = false;          // the file must read as the unedited one
};

// The ways one line is edited. every: each way at each place it applies; else
// one place and one way of each edit, chosen by the seed.
std::vector<Edit> EditsOf(const std::string& line, unsigned seed, bool every) {
    std::vector<Edit> edits;
    const auto inserted = [&](std::size_t at, char c) {
        std::string edited = line;
        return edited.insert(at, 1, c);
    };
    std::vector<std::size_t> commas;
    for (std::size_t at = line.find(','); at != std::string::npos; at = line.find(',', at + 1))
        commas.push_back(at);
    std::vector<std::size_t> chosenCommas;
    if (!commas.empty()) {
        chosenCommas = {commas[seed % commas.size()]};
        if (every)
            chosenCommas = {commas.front(), commas[seed % commas.size()], commas.back()};
    }
    for (const char blank : {'\t', ' '}) {
        const std::string name = blank == '\t' ? "TAB" : "blank";
        for (const std::size_t at : chosenCommas) {
            edits.push_back({name + " before comma " + std::to_string(at), {inserted(at, blank)}});
            edits.push_back({name + " after comma " + std::to_string(at), {inserted(at + 1, blank)}});
        }
        const auto word = std::find_if(line.begin(), line.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        });
        if (word != line.end())
            edits.push_back({name + " before the word",
                             {inserted(static_cast<std::size_t>(word - line.begin()), blank)}});
        if (line.empty())
            edits.push_back({name + " line", {std::string(1, blank)}, true});
    }
    std::vector<std::size_t> changed;
    if (!line.empty())
        changed = every ? std::vector<std::size_t>{0, line.size() / 2, line.size() - 1}
                        : std::vector<std::size_t>{seed % line.size()};
    for (const std::size_t at : changed) {
        std::string edited = line;
        edited[at] = "xQ7#"[(seed + at) % 4];
        if (edited[at] == line[at])
            edited[at] = 'y';
        edits.push_back({"character " + std::to_string(at) + " changed", {edited}});
    }
    edits.push_back({"doubled", {line, line}});
    edits.push_back({"removed", {}});
    if (line.empty()) {
        edits.push_back({"empty line as commas", {",,,"}, true});
        edits.push_back({"empty line as a spreadsheet row", {std::string(24, ',')}, true});
    }
    edits.push_back({"CR LF line end", {line + "\r"}, true});
    return edits;
}

std::string Joined(const std::vector<OutputLine>& lines, std::size_t at,
                   const std::vector<std::string>& edited) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != at) {
            (text += lines[i].text) += '\n';
            continue;
        }
        for (const std::string& line : edited)
            (text += line) += '\n';
    }
    return text;
}

// The readings a line's edit may cost: its own reading; for the first column
// line those of its block, which no other column line names; for another
// column line the row after it, which without it may read as one (an ID of
// "ID") or as the setups' title; for the identification line, whose product
// names the gauge the file is read as, all.
std::vector<int> MayCost(const std::vector<OutputLine>& lines, std::size_t at) {
    if (lines[at].kind == Kind::ColumnLine && at + 1 < lines.size() && lines[at + 1].kind == Kind::Row)
        return {lines[at + 1].reading};
    if (lines[at].kind == Kind::Identification) {
        std::vector<int> all;
        for (const OutputLine& line : lines)
            if (line.kind == Kind::Row)
                all.push_back(line.reading);
        return all;
    }
    if (lines[at].kind == Kind::FirstColumnLine) {
        std::vector<int> block;
        for (std::size_t i = at + 1; i < lines.size() && lines[i].kind != Kind::ColumnLine; ++i)
            if (lines[i].kind == Kind::Row)
                block.push_back(lines[i].reading);
        return block;
    }
    return lines[at].reading >= 0 ? std::vector<int>{lines[at].reading} : std::vector<int>{};
}

struct Figures {
    std::size_t files = 0, lines = 0, edits = 0, readings = 0, kept = 0, costlyEdits = 0, silentEdits = 0,
                addingEdits = 0;
    std::size_t kindEdits[static_cast<std::size_t>(Kind::Count)] = {};
    std::size_t kindSilent[static_cast<std::size_t>(Kind::Count)] = {};
    std::size_t kindCostly[static_cast<std::size_t>(Kind::Count)] = {};
    std::size_t kindAdding[static_cast<std::size_t>(Kind::Count)] = {};
};

// The readings an edit may add: a row doubled is one more, and so is a line
// given an ID (its first character changed), which stands where a row does.
std::size_t MayAdd(const OutputLine& line, const Edit& edit) {
    if (line.kind == Kind::Row)
        return edit.lines.size() > 1 ? 1 : 0;
    const auto withId = [](const std::string& l) { return !ascii::Trim(l.substr(0, l.find(','))).empty(); };
    return !withId(line.text) && std::any_of(edit.lines.begin(), edit.lines.end(), withId) ? 1 : 0;
}

void EditFile(unsigned seed, bool every, Figures& figures) {
    const GeneratedZenFile g = dataview_test::GenerateDetailedInput(seed, false);
    const std::string detailed = dataview_test::ConvertDetailed(g);
    const std::vector<OutputLine> lines = ClassifyLines(detailed, g.gaugeType);
    const DataFileLoadResult unedited = LoadDataLoggerCsvText(detailed);
    ASSERT_TRUE(unedited.Ok());
    const std::vector<LoadedReading> expected = LoadedReadings(unedited.file);
    ++figures.files;
    // Every line, or one of each kind.
    std::vector<std::size_t> chosen;
    for (std::size_t kind = 0; kind < static_cast<std::size_t>(Kind::Count); ++kind) {
        std::vector<std::size_t> ofKind;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (static_cast<std::size_t>(lines[i].kind) == kind)
                ofKind.push_back(i);
        if (every && ofKind.size() > kMostLinesOfAKind) {
            // Spread over the file: a flaw detector's setups alone are thousands of lines.
            for (std::size_t k = 0; k < kMostLinesOfAKind; ++k)
                chosen.push_back(ofKind[k * ofKind.size() / kMostLinesOfAKind]);
        } else if (every) {
            chosen.insert(chosen.end(), ofKind.begin(), ofKind.end());
        } else if (!ofKind.empty())
            chosen.push_back(ofKind[seed % ofKind.size()]);
    }
    for (const std::size_t at : chosen) {
        ++figures.lines;
        const OutputLine& line = lines[at];
        const auto kind = static_cast<std::size_t>(line.kind);
        for (const Edit& edit : EditsOf(line.text, seed + static_cast<unsigned>(at), every)) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", line " + std::to_string(at + 1) + " (" +
                         kKindNames[kind] + ": \"" + line.text + "\"), " + edit.name);
            const DataFileLoadResult result = LoadDataLoggerCsvText(Joined(lines, at, edit.lines));
            ++figures.edits;
            ++figures.kindEdits[kind];
            figures.readings += expected.size();
            if (edit.harmless) {
                EXPECT_TRUE(result.file == unedited.file) << "reads otherwise than the unedited file";
            }
            if (!result.Ok())
                continue;
            const Loss loss = Compare(expected, LoadedReadings(result.file));
            figures.kept += expected.size() - loss.lost.size();
            const std::vector<int> mayCost = MayCost(lines, at);
            std::vector<int> beyond;
            for (const int r : loss.lost)
                if (std::find(mayCost.begin(), mayCost.end(), r) == mayCost.end())
                    beyond.push_back(r);
            // What the removed line held is gone, and with a reading's line
            // the reading (its section follows the reading before); anything more lost is said.
            std::size_t removedItems = 0;
            if (edit.lines.empty())
                removedItems = line.kind == Kind::Row
                                   ? expected[static_cast<std::size_t>(line.reading)].Items()
                                   : line.text.size();
            // A file that shows no reading says so itself.
            const int unread = result.file.unreadLines.count;
            const bool silent = unread == 0 && !result.file.readingRows.empty() && loss.items > removedItems;
            // Any other line read as a reading is said.
            const bool adding = unread == 0 && loss.added > MayAdd(line, edit);
            if (adding) {
                ++figures.addingEdits;
                ++figures.kindAdding[kind];
            }
            if (!beyond.empty()) {
                ++figures.costlyEdits;
                ++figures.kindCostly[kind];
            }
            if (silent) {
                ++figures.silentEdits;
                ++figures.kindSilent[kind];
            }
            if (!every) {
                EXPECT_TRUE(beyond.empty())
                    << beyond.size() << " readings lost beyond the edited one, the first " << beyond[0] + 1;
                EXPECT_FALSE(silent) << loss.lost.size() << " readings lack " << loss.items
                                     << " cells and samples, and the load says nothing";
                EXPECT_FALSE(adding) << loss.added << " lines read as readings, and the load says nothing";
            }
        }
    }
}

void PrintFigures(const Figures& f) {
    std::cout << f.files << " files, " << f.lines << " lines, " << f.edits << " edits; readings kept "
              << f.kept << " of " << f.readings << "; edits that lost readings beyond their own "
              << f.costlyEdits << "; edits that lost in silence " << f.silentEdits
              << "; edits that added readings in silence " << f.addingEdits << "\n";
    for (std::size_t k = 0; k < static_cast<std::size_t>(Kind::Count); ++k)
        std::cout << "  " << kKindNames[k] << ": " << f.kindEdits[k] << " edits, " << f.kindCostly[k]
                  << " costly, " << f.kindSilent[k] << " silent, " << f.kindAdding[k] << " adding\n";
}

} // namespace

TEST(OneLineEdit, ALineCostsAtMostItsOwnReadingAndTheLoadSaysWhatItCouldNotRead) {
    Figures figures;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kSampleFiles && !HasFailure(); ++seed)
        EditFile(seed, false, figures);
    PrintFigures(figures);
}

TEST(OneLineEdit, FullSweep) {
    const char* files = std::getenv("QUORIX_EDIT_SWEEP_FILES");
    if (!files)
        GTEST_SKIP() << "QUORIX_EDIT_SWEEP_FILES=N sweeps every line of N files";
    const char* first = std::getenv("QUORIX_EDIT_SWEEP_FIRST_SEED");
    const unsigned from = first ? static_cast<unsigned>(std::atoi(first)) : kFirstSeed;
    Figures figures;
    for (unsigned seed = from; seed < from + static_cast<unsigned>(std::atoi(files)); ++seed)
        EditFile(seed, true, figures);
    PrintFigures(figures);
}
