// The one rule of a name joined to a folder, which the library and the
// program's pages both take.
#include "core/FileName.h"

#include <gtest/gtest.h>

TEST(FileName, OnlyANameThatStaysInItsFolder) {
    for (const char* name :
         {"A.CSV", "abc.csv", "SCREEN.BMP", "with space.txt", "..A", "LOG", "\xE9t\xE9.CSV"})
        EXPECT_TRUE(platform::StaysInFolder(name)) << name;
    for (const char* name :
         {"", ".", "..", "../A.CSV", "a/b.csv", "a\\b.csv", "A\r.CSV", "A\n.CSV", "A\x7f", "\x01", "A\t.CSV"})
        EXPECT_FALSE(platform::StaysInFolder(name)) << name;
    EXPECT_FALSE(platform::StaysInFolder(std::string_view("A\0B", 3)));
}
