// Layer names and the masks built from them.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"

using namespace engine;

// Checks the table of layer names and the bit masks built from it. Layer n is bit n, so 12 gives
// 4096. Unknown names add no bit, which leaves AllBut() with every layer. The table is static,
// hence the reset at both ends.
TEST(LayersTest, MasksFromNames) {
    Layers::Reset();
    Layers::SetName(9, "Enemy");
    Layers::SetName(12, "Feet");
    Layers::SetName(40, "Nowhere");  // out of range: ignored
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::Mask({"Feet"}), 4096u);
    EXPECT_EQ(Layers::Mask({"Enemy", "Feet", "missing"}), (1u << 9) | (1u << 12));
    EXPECT_EQ(Layers::AllBut({"Enemy"}), ~(1u << 9));
    EXPECT_EQ(Layers::AllBut({"missing"}), kAllLayers);
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}
