#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "foundation/SaveManager.h"
#include "support/HeadlessWorld.h"

class SaveManagerTest : public HeadlessWorld {
protected:
    std::string File() const { return GameDefines::SAVEDATA_FILENAME(); }
    std::optional<SaveData> OnDisk() const { return IOHelper::GetData<SaveData>(File()); }
    void Wake() { engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>(); }
};

TEST_F(SaveManagerTest, WakeCreatesTheFolderAndTheDefaultFileOnce) {
    Wake();
    EXPECT_TRUE(IOHelper::IsDirectoryExists(GameDefines::SAVEDATA_DIRECTORY()));
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(*OnDisk(), SaveData::GetDefaultSaveData());
    EXPECT_EQ(SaveData::Loaded(), nullptr) << "the default written here is not made the live record";

    // A second start keeps the player's file.
    SaveData mine = SaveData::GetDefaultSaveData();
    mine.wave = 30;
    ASSERT_TRUE(IOHelper::SetData(File(), mine));
    engine::World::Reset();
    Wake();
    EXPECT_EQ(OnDisk()->wave, 30);
}

TEST_F(SaveManagerTest, PauseResumeAndQuitWriteTheLiveRecord) {
    Wake();
    SaveData* s = SaveData::Instance();
    s->PlayerMoney = 100;
    engine::World::Get().SetAppPaused(true);
    EXPECT_EQ(OnDisk()->PlayerMoney, 100);
    s->PlayerMoney = 200;
    engine::World::Get().SetAppPaused(false);
    EXPECT_EQ(OnDisk()->PlayerMoney, 200);
    s->PlayerMoney = 300;
    engine::World::Get().Quit();
    EXPECT_EQ(OnDisk()->PlayerMoney, 300);
}

TEST_F(SaveManagerTest, SaveBeforeAnyRecordWritesNothing) {
    EXPECT_FALSE(SaveManager::Save());
    EXPECT_FALSE(IOHelper::IsFileExists(File()));
    EXPECT_EQ(SaveData::Loaded(), nullptr) << "saving does not trigger a read";
}
