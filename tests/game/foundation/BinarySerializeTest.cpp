/*
 * Round-trips data objects through BinarySerialize, by file and by byte vector, and checks that
 * bytes of another type, cut bytes and paths that leave the folder raise std::runtime_error.
 * SerializeToMemory fills an optional, whose vector DeserializeFromMemory then reads back as the
 * type asked for. The base DataSerialize is checked to yield nothing.
 */
#include <gtest/gtest.h>

#include "foundation/BinarySerialize.h"
#include "foundation/GunData.h"
#include "foundation/PlayerdATA.h"
#include "support/HeadlessWorld.h"

class BinarySerializeTest : public HeadlessWorld {};

TEST_F(BinarySerializeTest, RoundTripsThroughFileAndMemory) {
    GunData gun;
    gun.ID = 7;
    gun.Name = "AK47";
    gun.ShotSpeed = 0.11f;
    gun.WeaponType = WeaponType::AK47;
    BinarySerialize s;
    s.Serialize("guns/ak.bin", gun);
    auto back = s.Deserialize<GunData>("guns/ak.bin");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name, "AK47");
    EXPECT_EQ(back->ShotSpeed, 0.11f);
    EXPECT_EQ(back->WeaponType, WeaponType::AK47);

    std::optional<std::vector<std::uint8_t>> bytes;
    PlayerdATA player{"Ann", "30"};
    s.SerializeToMemory(player, bytes);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(s.DeserializeFromMemory<PlayerdATA>(*bytes)->AGE, "30");
    // A missing file gives null, whereas the bad bytes in the next test raise.
    EXPECT_EQ(s.Deserialize<GunData>("guns/none.bin"), nullptr);
}

TEST_F(BinarySerializeTest, BuildsOnlyTheAskedTypeAndStaysInItsFolder) {
    BinarySerialize s;
    std::optional<std::vector<std::uint8_t>> bytes;
    s.SerializeToMemory(PlayerdATA{"Ann", "30"}, bytes);
    EXPECT_THROW(s.DeserializeFromMemory<GunData>(*bytes), std::runtime_error);
    std::vector<std::uint8_t> cut(bytes->begin(), bytes->begin() + 9);
    EXPECT_THROW(s.DeserializeFromMemory<PlayerdATA>(cut), std::runtime_error);
    EXPECT_THROW(s.DeserializeFromMemory<PlayerdATA>({'x', 'y'}), std::runtime_error);
    for (const char* path : {"../escape.bin", "/tmp/abs.bin", "a/../../b.bin", ""})
        EXPECT_THROW(s.Serialize(path, PlayerdATA{}), std::runtime_error) << path;

    DataSerialize base;
    // bytes still holds the vector from above, so an empty result shows that the base call clears
    // it.
    base.SerializeToMemory(PlayerdATA{}, bytes);
    EXPECT_FALSE(bytes);
    EXPECT_EQ(base.Deserialize<PlayerdATA>("x"), nullptr);
}
