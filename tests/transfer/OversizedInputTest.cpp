// The readers of the files a user picks for the export, the import and the
// merge, on inputs that hold more than they take: a file without end (a link
// to a /proc file whose size reads 0) and a sparse file far larger than
// memory. Each refuses them as too large, naming the reason, within a memory
// limit under which a reader that reads without bound ends the process.
#include "GridMerge.h"
#include "ReportExport.h"
#include "ReportImport.h"
#include "TransferTestSupport.h"

#include "testsupport/OversizedInputs.h"

#include <functional>

namespace transfer {
namespace {

using platform::ReadFailure;

constexpr std::size_t kHeadroom = std::size_t(192) << 20; // three times the largest limit here

bool NeverAsked(const std::string&) {
    ADD_FAILURE() << "asked to overwrite";
    return false;
}

TEST(OversizedInputs, EveryReaderRefusesThemWithinAMemoryLimit) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    test::TempFolder folder;
    const testsupport::OversizedInputs data(folder.Path());
    const testsupport::OversizedInputs reports(folder.Path(), "ENDLESS.DAT", "SPARSE.DAT");
    const std::vector<std::string> signature = {",", "1", "2"};
    const std::vector<std::string> dataFiles = {"ENDLESS.CSV", "SPARSE.CSV"};
    const auto tooLarge = [](ReadFailure failure) { return failure == ReadFailure::TooLarge; };
    // The page's box for the outcome names the file and the reason.
    const auto tells = [](const Outcome& outcome, const std::string& name, const std::string& limit) {
        return outcome.result == Result::Failed &&
               outcome.Text("Error opening file") ==
                   "Error opening file - " + name + " (larger than " + limit + ")";
    };
    const struct {
        const char* reader;
        std::vector<std::string> names;
        std::function<bool(const std::string& name)> refuses;
    } readers[] = {
        {"merge input", dataFiles,
         [&](auto name) { return tooLarge(ReadCsvInput(folder.File(name)).failure); }},
        {"first file's signature", dataFiles,
         [&](auto name) { return tooLarge(ReadCsvSignature(folder.File(name)).failure); }},
        {"export", dataFiles,
         [&](auto name) {
             return tells(ExportLegacyReport(folder.Path(), name, NeverAsked), name, "64 MiB");
         }},
        {"import",
         {"ENDLESS.DAT", "SPARSE.DAT"},
         [&](auto name) {
             return tells(ImportLegacyReport(folder.Path(), name, NeverAsked), name, "16 MiB");
         }},
        // A file checked against a signature is refused by its size, or ends
        // at its first field that differs.
        {"signature check",
         {"SPARSE.CSV"},
         [&](auto name) { return tooLarge(HasCsvSignature(folder.File(name), signature).failure); }},
        {"signature check",
         {"ENDLESS.CSV"},
         [&](auto name) { return HasCsvSignature(folder.File(name), signature).value == false; }},
    };
    for (const auto& r : readers)
        for (const std::string& name : r.names)
            EXPECT_EQ(testsupport::RunUnderMemoryLimit(kHeadroom, [&] { return r.refuses(name); }), "")
                << r.reader << " of " << name;
    // Nothing was written beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 4);
}

} // namespace
} // namespace transfer
