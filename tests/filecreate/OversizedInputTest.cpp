// The notes-file and label-file readers on inputs that hold more than they
// take: a file without end (a link to a /proc file whose size reads 0) and a
// sparse file far larger than memory. Both are refused as too large, within
// a memory limit under which a reader that reads without bound ends the process.
#include "TestSupport.h"

#include "filecreate/LocationLabelFile.h"
#include "filecreate/NotesFile.h"
#include "testsupport/OversizedInputs.h"

namespace filecreate::test {
namespace {

class OversizedInputs : public HostFolder {};

TEST_F(OversizedInputs, NotesAndLabelFilesAreRefusedAsTooLarge) {
    if (!testsupport::kCanLimitMemory)
        GTEST_SKIP() << "the sanitizers' address space cannot be limited";
    const testsupport::OversizedInputs inputs(host_);
    const std::vector<std::string> kept = {"A,INLET"};
    for (const std::string& path : {inputs.endless, inputs.sparse}) {
        EXPECT_EQ(testsupport::RunUnderMemoryLimit(std::size_t(64) << 20,
                                                   [&] {
                                                       const NotesFileRead read = ReadNotesFile(path, kept);
                                                       return read.tooLarge && !read.notes;
                                                   }),
                  "")
            << "notes file " << path;
        EXPECT_EQ(testsupport::RunUnderMemoryLimit(std::size_t(64) << 20,
                                                   [&] {
                                                       const LabelFileRead read = ReadLocationLabelFile(path);
                                                       return read.failure ==
                                                                  platform::ReadFailure::TooLarge &&
                                                              !read.labels;
                                                   }),
                  "")
            << "label file " << path;
    }
}

} // namespace
} // namespace filecreate::test
