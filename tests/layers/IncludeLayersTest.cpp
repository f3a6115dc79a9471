// The layer rule on the real tree, and the check itself on a small tree with
// planted upward includes.
#include "IncludeLayers.h"

#include <gtest/gtest.h>

namespace {

// The one layer list, which the build adds the folders by.
const layers::LayerOrder& TreeLayers() {
    static const layers::LayerOrder order = layers::ReadLayerList(QUORIX_LAYER_LIST);
    return order;
}

std::vector<std::string> Described(const std::filesystem::path& root) {
    std::vector<std::string> lines;
    for (const auto& found : layers::FindUpwardIncludes(root, TreeLayers()))
        lines.push_back(layers::Describe(found));
    return lines;
}

TEST(IncludeLayers, TreeHasNoUpwardInclude) {
    ASSERT_FALSE(TreeLayers().empty()) << "no layer read from " << QUORIX_LAYER_LIST;
    EXPECT_EQ(Described(QUORIX_SOURCE_DIR), std::vector<std::string>{});
}

// Same-folder, lower-layer, bare-name and angle includes pass; an include of a
// later layer, or of another folder of the same layer, fails, whether written
// with its folder or found by its bare name through that layer's include root;
// tests may include everything.
TEST(IncludeLayers, PlantedUpwardIncludesAreFound) {
    const std::vector<std::string> expected = {
        "converter/Rows.cpp:2: includes \"ListHelper.h\" from widgets/",
        "widgets/List.cpp:4: includes \"tools/Page.h\" from tools/",
        "transfer/Sheet.h:2: includes \"tools/Page.h\" from tools/",
    };
    EXPECT_EQ(Described(LAYER_FIXTURE_DIR), expected);
}

} // namespace
