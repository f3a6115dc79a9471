// The setup blocks as parsed, and the setup section of the detailed export.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "GaugeFamilies.h"
#include "SetupSection.h"
#include "ZenFileBuilder.h"
#include "nativefile/DataLoggerSession.h"

using namespace converter;
using namespace nativefile;

namespace {

std::string Section(int gaugeType, int version, const std::function<void(ZenFileBuilder&)>& setups) {
    ZenFileBuilder file(2, gaugeType, version);
    file.PartLengths(1, 0, 0).StartId("1").EndId("2").Step(0, 1);
    if (setups)
        setups(file);
    DataLoggerSession session;
    EXPECT_TRUE(OpenDataLoggerSessionFromMemory(session, file.Bytes()));
    std::string sink;
    CsvOutput out;
    out.CollectInto(&sink);
    EXPECT_EQ(WriteSetups(session, out), 1);
    return sink;
}

const char* const kCorrosionHeader =
    "SETUP #,UNITS,VELOCITY,COATING VELOCITY,DIFF TYPE,DIFF REF,ALARM TYPE,LOW ALARM,HIGH ALARM,ALARM %,BS "
    "RANGE,"
    "GAIN,TRANSDUCER,MB_BLANK,IF_BLANK,BS RESOLUTION,TEMPERATURE COMPENSATION,TEMPERATURE COEFFICIENT,"
    "TEMPERATURE CALIBRATION,COATING THICKNESS,MEASUREMENT TYPE";

TEST(SetupSection, HeadersWithoutSetupsInUse) {
    EXPECT_EQ(Section(5, 20, nullptr), std::string("\r\n") + kCorrosionHeader + "\r\n");
    EXPECT_EQ(Section(5, 19, nullptr), std::string("\r\n") + kCorrosionHeader + ",BSCAN DIRECTION\r\n");
    EXPECT_EQ(Section(7, 29, nullptr), "");
    EXPECT_EQ(Section(6, 29, nullptr).substr(0, 31), "\r\nSETUP #,NAME,MEAS MODE,UNITS,");
}

TEST(SetupSection, CorrosionRowIsWrittenWhole) {
    std::string section = Section(5, 29, [](ZenFileBuilder& f) {
        f.SetupLong(0, 0, 1);
        f.SetupLong(1, 0, 1).SetupWord(1, 4, 0x6840).SetupLong(1, 6, 1000).SetupLong(1, 10, 123456);
        f.SetupLong(1, 14, 2500).SetupLong(1, 18, 50000).SetupByte(1, 22, 10).SetupWord(1, 24, 2);
        f.SetupWord(1, 30, 23300).SetupWord(1, 86, 10000).SetupWord(1, 32, 4).SetupWord(1, 34, 94);
        f.SetupWord(1, 40, 0xFFFB).SetupWord(1, 42, 7).SetupWord(1, 82, 0x3800).SetupLong(1, 88, 1234);
        f.SetupWord(1, 92, 212);
        f.SetupLong(31, 0, 1).SetupWord(31, 4, 1u << 4).SetupWord(31, 24, 58); // velocity measurement
    });
    std::istringstream lines(section);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line))
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].substr(0, 2), "0,");
    EXPECT_EQ(rows[3], "1,IN,0.23300,0.10000,ABSOLUTE, 0.250,HIGH-LOW, 0.100,12.346,10, 5.000,94DB MAX,"
                       "TW263  2.25MHZ ,-5,7,0.0141243,ON,+0.01234, 212 F,ON,THICKNESS\r");
    EXPECT_EQ(rows[4], "31,IN/US,0.00000,0.00000,OFF, 0.000,OFF, 0.000, 0.000,0, 0.000,LOW ,,0,0, 0.000,OFF,"
                       "+0.00000,   0 F,OFF,VELOCITY\r");
}

TEST(SetupSection, PrecisionRow) {
    std::string section = Section(6, 29, [](ZenFileBuilder& f) {
        f.SetupLong(2, 0, 1)
            .SetupWord(2, 4, 0x000B)
            .SetupWord(2, 98, 0x5000)
            .Text(f.SetupOffset(2) + 48, "PIPE A", 33);
        f.SetupLong(2, 26, static_cast<std::uint32_t>(-12)).SetupWord(2, 30, 23300);
        f.SetupWord(2, 32, 245).SetupWord(2, 34, 5).SetupWord(2, 36, 100).SetupWord(2, 38, 225);
        f.SetupWord(2, 40, 80).SetupWord(2, 42, 8).SetupWord(2, 44, 4).SetupWord(2, 46, 40).SetupWord(2, 82,
                                                                                                      0x8000);
        f.SetupLong(3, 0, 1).SetupWord(3, 98, 0x7000);
    });
    std::size_t start = section.find("\r\n2,");
    ASSERT_NE(start, std::string::npos);
    EXPECT_EQ(section.substr(start + 2),
              "2,PIPE A,CP,MIL ,0.23300,-12,OFF,   0.0,OFF,   0.0,   0.0,0,   0.0,24.5,00.5,10.0,,22.5 MHZ,"
              "1.00 US,0.10 US,0.05 US,0.50 US,-,+,120 V, 0.000,OFF,+0.00000,   0 F,ON\r\n"
              "3,," +
                  std::string(31, ' ') +
                  ",IN,0.00000,0,OFF, 0.000,OFF, 0.000, 0.000,0, 0.000,00.0,00.0,00.0,,"
                  ".0 MHZ,0.00 US,0.00 US,0.00 US,0.00 US,+,+,30 V, 0.000,OFF,+0.00000,   0 F,OFF\r\n");
}

TEST(SetupSection, FlawDetectorBlock) {
    std::string section = Section(7, 29, [](ZenFileBuilder& f) {
        f.SetupLong(5, 92, 1).SetupLong(5, 0, 23300).SetupLong(5, 14, 5000).SetupWord(5, 22, 225);
        f.SetupWord(5, 86, 0x0200).SetupWord(5, 88, 0x0600 | 3u << 11).SetupWord(5, 72, 0x00B0);
        f.SetupByte(5, 104, 1).SetupWord(5, 74, 0x0200).SetupWord(5, 40, 750).SetupWord(5, 24, 50u << 7);
        f.SetupWord(5, 12, 1000).SetupWord(5, 8, static_cast<std::uint16_t>(-125)).SetupLong(5, 100, 12345);
        f.SetupByte(5, 56, 1).SetupByte(5, 57, 200);
        f.SetupWord(5, 54, 0xFFFF); // the largest level, centred in RF: (131070 - 1000) / 10
    });
    std::vector<std::string> lines;
    std::istringstream in(section);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line.substr(0, line.size() - 1));
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "SETUP,5");
    const char* const expected[] = {
        "VELOCITY,0.23300 IN/US",
        "DELAY, 1.00 IN",
        "FREQUENCY,2.25 MHZ",
        "ENERGY,120V",
        "GATE 1 LEVEL, 50%",
        "GATE 1 ALARM,POS ",
        "GATE 2 LEVEL, 13007%",
        "GATE 2 ALARM,    ",
        "GAIN,100.0 DB",
        "MEAS MODE,THRU",
        "REJECT, 05%",
        "BSCAN ENC. RES,0.6553 IN",
        "BSCAN ENC. MODEL,CUSTOM",
        "REFERENCE GAIN,-12.5 DB",
        "DAC MODE,JIS",
        "DAC CURVE SELECTED,6DB",
        "DAC GAIN,+00.0 DB",
        "FLOATING GATE LEVEL,-3DB",
        "API K FACTOR,1.2345",
        "RECTIFICATION, RF ",
        "B-SCAN MODE,OFF",
    };
    for (const char* want : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
    EXPECT_EQ(lines.back(), "API K FACTOR,1.2345");
}

} // namespace
