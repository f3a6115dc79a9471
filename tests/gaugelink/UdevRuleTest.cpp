// The shipped udev rule grants access to exactly the ids the pages search for.
#include "core/TextFile.h"
#include "gaugelink/GaugeIds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <utility>

// Reads the rule file named by QUORIX_UDEV_RULE and collects every vendor:product pair from lines
// that parse as the two ATTR matches. That set must equal the union of the data and firmware id
// tables. Each matching line must also carry the uaccess tag and must not contain 0666.
TEST(UdevRule, CoversTheIdsThePagesSearch) {
    const auto lines = textfile::ReadLines(QUORIX_UDEV_RULE);
    ASSERT_TRUE(lines) << QUORIX_UDEV_RULE;
    std::set<std::pair<int, int>> inRule;
    for (const auto& line : *lines) {
        unsigned vendor = 0, product = 0;
        // Lines that don't yield both hex ids are skipped, so comments and other rules add nothing
        // to the set.
        if (std::sscanf(line.c_str(), "ATTR{idVendor}==\"%4x\", ATTR{idProduct}==\"%4x\"", &vendor,
                        &product) == 2) {
            inRule.emplace(int(vendor), int(product));
            EXPECT_NE(line.find("TAG+=\"uaccess\""), std::string::npos) << line;
            EXPECT_EQ(line.find("0666"), std::string::npos) << line;
        }
    }
    std::set<std::pair<int, int>> searched;
    for (const auto& table : {gaugelink::kDataGaugeIds, gaugelink::kFirmwareGaugeIds})
        for (const commlib::core::UsbId& id : table)
            searched.emplace(id.vendor, id.product);
    EXPECT_EQ(inRule, searched);
}
