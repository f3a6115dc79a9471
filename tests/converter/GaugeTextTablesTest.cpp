/*
 * Checks the text lookups against fixed ids: known ids give their exact table text, with trailing
 * spaces and padding compared exactly, while ids in gaps between filled entries, negative ids,
 * very large ids and codes with no name give an empty string.
 */
#include "GaugeTextTables.h"

#include <gtest/gtest.h>

#include <string>

using namespace converter;

namespace {

// Ids from several separate ranges; a padded entry such as id 2 must match all 31 spaces, so any
// trimming of stored text would fail here.
TEST(GaugeText, TableRowsAndComputedIds) {
    EXPECT_STREQ(GaugeText(0), "");
    EXPECT_STREQ(GaugeText(13), "IN");
    EXPECT_STREQ(GaugeText(2), std::string(31, ' ').c_str());
    EXPECT_STREQ(GaugeText(1406), "MIL ");
    EXPECT_STREQ(GaugeText(1584), "CUSTOM");
    EXPECT_STREQ(GaugeText(1588), "TQ143  1.0MHZ  ");
    EXPECT_STREQ(GaugeText(1611), "ANGLE BM 2.25MH");
    EXPECT_STREQ(GaugeText(1660), "TMF186 1.0MHZ");
    EXPECT_STREQ(GaugeText(1691), "KBA125 20MHZ");
    EXPECT_STREQ(GaugeText(1612), "V3.03.03");
    EXPECT_STREQ(GaugeText(1616), "0.001");
    EXPECT_STREQ(GaugeText(1618), "MB=MIN");
    EXPECT_STREQ(GaugeText(1700), "To Be Implemented if needed");
}

// 1587 and 1641 sit next to ids that do have text (1588, 1618 and 1660), so they check that gaps
// inside a range stay empty and do not take a neighbour's text.
TEST(GaugeText, IdsOutOfRangeGiveEmptyText) {
    EXPECT_STREQ(GaugeText(-1), "");
    EXPECT_STREQ(GaugeText(1587), "");
    EXPECT_STREQ(GaugeText(1641), "");
    EXPECT_STREQ(GaugeText(1725), "");
    EXPECT_STREQ(GaugeText(1 << 30), "");
}

TEST(FixedLabelText, ProbeNamesAndLabels) {
    EXPECT_STREQ(FixedLabelText(22), "TRX15472PP     ");
    EXPECT_STREQ(FixedLabelText(39), "TRX547 5.0MHZ");
    EXPECT_STREQ(FixedLabelText(142), "ALARM %");
    EXPECT_STREQ(FixedLabelText(194), "DIM4 LABELS");
    EXPECT_STREQ(FixedLabelText(59), "");
    EXPECT_STREQ(FixedLabelText(195), "");
    EXPECT_STREQ(FixedLabelText(-1), "");
}

// The last named index of each list is checked next to the first index past it: 12 and 13 for file
// types, 3 and 4 for patterns.
TEST(NameLists, BoundsChecked) {
    EXPECT_STREQ(FileTypeName(0), "LINEAR");
    EXPECT_STREQ(FileTypeName(12), "4D-MANUAL");
    EXPECT_STREQ(FileTypeName(13), "");
    EXPECT_STREQ(PatternName(3), "REVERSE ZIGZAG");
    EXPECT_STREQ(PatternName(4), "");
    EXPECT_STREQ(PatternName(-1), "");
}

TEST(UnitsTexts, CodesWithoutNameGiveEmptyText) {
    EXPECT_STREQ(UnitsText(2), "US");
    EXPECT_STREQ(UnitsText(3), "");
    EXPECT_STREQ(VelocityUnitsText(1), "M/S");
    EXPECT_STREQ(VelocityUnitsText(2), "-----");
    EXPECT_STREQ(VelocityUnitsText(3), "");
    EXPECT_STREQ(CoatingUnitsText(1), "MICR");
    EXPECT_STREQ(CoatingUnitsText(2), "");
}

// Codes 6 and 7 follow named codes 0 to 5 but have no name of their own.
TEST(AlarmCodeText, NamedCodesOnly) {
    EXPECT_STREQ(AlarmCodeText(0), "OFF");
    EXPECT_STREQ(AlarmCodeText(4), "WARNING LOW");
    EXPECT_STREQ(AlarmCodeText(5), "ON");
    EXPECT_STREQ(AlarmCodeText(6), "");
    EXPECT_STREQ(AlarmCodeText(7), "");
}

} // namespace
