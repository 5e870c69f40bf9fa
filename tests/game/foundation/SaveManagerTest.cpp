/*
 * Checks when the live save record reaches the disk: on waking, pausing, resuming, quitting and on
 * a direct save. The fixture adds the component to a new object and reads the file back as a
 * separate record, so what a test changed in memory can be compared with what was written. A live
 * record exists only once Instance() has been called, so tests that expect a write wake the
 * manager, obtain the record, change it and then trigger the save. The last two tests make the
 * write or the key fail and look at the exit code and the quit reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/platform/Engine.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "foundation/SaveManager.h"
#include "support/HeadlessWorld.h"

class SaveManagerTest : public HeadlessWorld {
protected:
    std::string File() const { return GameDefines::SAVEDATA_FILENAME(); }
    // Reads the file without creating the live record, which is why a test can call this and still
    // find Loaded() null.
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
    // Only the world is rebuilt and the file stays, so the second wake finds wave 30 on disk and
    // must not write the default over it.
    engine::RestartWorld();
    Wake();
    EXPECT_EQ(OnDisk()->wave, 30);
}

TEST_F(SaveManagerTest, PauseResumeAndQuitWriteTheLiveRecord) {
    Wake();
    SaveData* s = SaveData::Instance();
    s->PlayerMoney = 100;
    engine::World::Get().SetAppPaused(true);
    EXPECT_EQ(OnDisk()->PlayerMoney, 100);
    // A new amount before each trigger shows which one wrote: 200 can only come from the resume,
    // because the pause left 100.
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

TEST_F(SaveManagerTest, SavingClearsTemporaryFilesThatAKilledRunLeftBehind) {
    Wake();
    // Save() returns false while there is no live record, so one is made first.
    SaveData::Instance();
    for (const char* stale : {".Save.Ab12Cd", ".Save.x9y8z7"})
        ASSERT_TRUE(engine::Files::WriteAtomic(GameDefines::SAVEDATA_DIRECTORY() + "/" + stale, "torn"));
    ASSERT_TRUE(SaveManager::Save());
    // Counts everything in the folder except the file named Save, so both stale names must be gone
    // and the save may leave no temporary file of its own.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(GameDefines::SAVEDATA_DIRECTORY()))
        entries += e.path().filename() != "Save";
    EXPECT_EQ(entries, 0);
}

TEST_F(SaveManagerTest, AQuitSaveThatFailsStopsWithAnExitCode) {
    Wake();
    SaveData::Instance()->PlayerMoney = 300;
    // A folder in the file's place: the write cannot succeed, whoever runs it.
    std::filesystem::remove(File());
    // With a folder inside it the target is a non-empty directory, which a file cannot be renamed
    // over and a plain remove does not delete.
    std::filesystem::create_directories(File() + "/inner");
    engine::World::Get().Quit();
    EXPECT_EQ(engine::Application::ExitCode(), 1);
    EXPECT_NE(engine::Application::QuitReason().find("not saved"), std::string::npos);
    EXPECT_TRUE(engine::Log::Contains("could not write", engine::LogLevel::Error));
}

TEST_F(SaveManagerTest, AKeyThatCannotBeUsedStopsTheBootBeforeAnyWrite) {
    const std::string key = IOHelper::KeyText();
    engine::Application::SetSetting("save.keyText", "short");
    Wake();
    engine::World::Get().Quit();
    // The setting belongs to the application and not to this test's world, so the former text goes
    // back before the checks.
    engine::Application::SetSetting("save.keyText", key);
    EXPECT_EQ(engine::Application::ExitCode(), 1);
    EXPECT_NE(engine::Application::QuitReason().find("save.keyText"), std::string::npos);
    EXPECT_FALSE(IOHelper::IsDirectoryExists(GameDefines::SAVEDATA_DIRECTORY()));
}
