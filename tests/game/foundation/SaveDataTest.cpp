/*
 * Checks that a SaveData record survives being turned into JSON, encrypted and written to disk,
 * and what the player gets when the stored file cannot be used. The first group works on text
 * alone through IOHelper. The file tests go through SaveData::Instance(), which loads on first
 * access and caches, so they restart the world whenever they need another load. A file that cannot
 * be read is moved to a ".bad" name and replaced by the default record, while a key that cannot be
 * used leaves the file where it is. Settings and the directory must therefore be in place before
 * the first access.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/Engine.h"
#include "foundation/GameDefines.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/HeadlessWorld.h"

using engine::DateTime;

namespace {
// A record in which every field differs from both the construction and the default values.
SaveData Filled() {
    // A field left at its construction or default value could be lost on the way without the round
    // trip noticing, so a new field needs a distinctive value here too.
    SaveData s;
    s.BGMMute = s.AudioMute = s.ShockOff = true;
    s.BgmVolume = 0.25f;
    s.EffectVolume = 0.75f;
    s.wave = 42;
    s.mainWeaponID = 7;
    s.subWeaponID = 3;
    s.Mouselimit = 0.5f;
    s.PlayerMoney = -12;
    s.PlayerWeaponList = {1, 0, 1};
    s.PlayerLevel = 9;
    s.PlayerExp = 123;
    s.MissionSNumList = std::vector<int>(495, 3);
    s.SkillLevelList = {10, 2};
    s.SkillPool = {7, 9, 4};
    s.WeaponLevelList = {5};
    s.WeaponCardNumList = {1, 2, 3};
    s.SkillCardNumList = {4};
    s.FirstEnterGame = true;
    // Seven decimals of a second, so that a format cutting the fraction short is caught by the
    // comparison.
    s.LastGainRewardTime = DateTime::FromParts(2023, 4, 5, 6, 7, 8).AddSeconds(0.1234567);
    s.LastDailyRewardGainTime = DateTime::FromParts(2001, 2, 3);
    s.LastSignInTime = DateTime::FromParts(2019, 12, 31, 23, 59, 59);
    // Differs from run to run, so a filled record can be compared only with copies of the same
    // object, not with a second call.
    s.LastOpenGiftTime = DateTime::Now();
    s.LastRotateTime = DateTime::FromParts(2024, 2, 29, 12);
    s.LastGetBoxTime = {DateTime::FromParts(2022, 1, 1), DateTime::FromParts(2022, 1, 2)};
    s.ReviveGoldCoins = 55;
    s.EnterSkillPanel = 5;
    s.EnterWeaponPanel = 4;
    s.NeedShowEnterAd = true;
    s.SignInStatus = {-1, 0, 1};
    s.SignInFreshTime = 2;
    s.FightPower = 99999;
    s.PlayerAvatar = 10;
    // Values such as 0.04 have no exact binary form, so the written text needs enough digits to
    // give back the identical float.
    s.playerProp = PlayerProp(0.04f, 0.08f, 0.12f, 0.5f, 0.16f, 1.f, 0.2f);
    s.BoxList = {0, 3, 1};
    s.HaveSignInFirst = true;
    s.LevelUpBuyTime = 3;
    s.PropTimes = 6;
    s.BoxReduceTime = {0.5f, 1800.f, 0.1f};
    s.LastAddRankPower = 77;
    // Mixes ASCII with Chinese characters to cover text beyond one byte per character.
    s.PlayerName = "PLAYER AB123 玩家";
    s.LastRank = 88;
    s.SignInTimes = 14;
    s.HaveBuySkill3 = true;
    s.AddWeaponPowerLevel = {50, 1};
    s.HaveGet3SReward = {1, 1};
    s.NeedShowTutorial = false;
    OneEquipData cell;
    cell.ID = 1013;
    cell.Property1 = 12.5f;
    cell.Property2 = 0.1f;
    cell.Property3 = 3;
    cell.Property4 = 1.7f;
    // The second cell keeps its construction values, so a list mixing filled and untouched
    // elements is covered.
    s.EquipSaveDatas = {cell, OneEquipData{}};
    s.QualityLevel = 2;
    s.SelectSkillTutorial = false;
    s.NewNewSkill = {1};
    s.NewNewWeapon = {0, 1};
    s.needToShowMark = false;
    s.Show5Gift = 1;
    s.needShowNewPlayerPrize = false;
    s.HeroSkills = {HeroSkill(1, 2), HeroSkill(11, 0)};
    s.HeroGuns = {HeroGun(1, 30), HeroGun(2, 0)};
    s.HeroNowEquipGunID = 2;
    s.wave_Hero = 4;
    s.HeroSNumList = {2};
    s.HaveGet3SReward_hero = {0, 1};
    s.WaveDiff = 1.1f;
    s.WaveDiffNormal = 0.9f;
    s.HaveSendDeep = s.HaveClickHeroButton = true;
    s.GunsKillNumList = {1000};
    s.ShowSettingTeach = false;
    s.isopenGuide = true;
    s.ShowAdTimes = 31;
    s.nowCountry = "CN";
    s.PropLevel = {20, 0, 1, 2, 3};
    s.GetSilverVip = 2;
    s.GetGoldVip = 4;
    s.NextMissionTarget = {1, 2, 3, 4, 5};
    s.NowMissionTarget = {0, 0, 1, 0, 0};
    s.AlreadyRecieved = {5, 10};
    s.LevelStarCount = 27;
    s.FullTiLiTime = DateTime::FromParts(2030, 1, 1, 10);
    s.Player_TiLi = 20;
    s.LastGetTimeMoney = DateTime::FromParts(1999, 12, 31);
    s.LastGetTimeCoins = DateTime::FromParts(2000, 1, 1);
    s.SaveChangePos = -1;
    return s;
}
}  // namespace

TEST(SaveDataTest, EveryFieldSurvivesTheJsonRoundTrip) {
    SaveData s = Filled();
    std::string text = IOHelper::SerializeObject(s);
    auto back = IOHelper::DeserializeObject<SaveData>(text);
    ASSERT_TRUE(back);
    // Compares the whole record. The checks that follow repeat a few fields so that a failure
    // points at the kind of value that was lost.
    EXPECT_EQ(*back, s);
    EXPECT_EQ(back->Mouselimit, 0.5f);
    EXPECT_EQ(back->LastGainRewardTime, s.LastGainRewardTime) << "sub-second parts of date-times";
    EXPECT_EQ(back->EquipSaveDatas[0].Property2, 0.1f);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "no indentation";
    // Keys are the field names in declaration order.
    auto j = nlohmann::ordered_json::parse(text);
    // Has to be raised when a field is added. The first and last keys below need changing only if
    // the new field goes at an end.
    EXPECT_EQ(j.size(), 83u);
    EXPECT_EQ(j.begin().key(), "BGMMute");
    // end() is one past the last key, so it is stepped back once.
    EXPECT_EQ((--j.end()).key(), "SaveChangePos");
    // A time without a fraction is written without one.
    EXPECT_EQ(j["LastSignInTime"], "2019-12-31T23:59:59");
    EXPECT_EQ(j["HeroGuns"][0], (nlohmann::ordered_json{{"ID", 1}, {"Bullet", 30}}));
}

TEST(SaveDataTest, MissingKeysReadAsZeroValuesNotAsDefaults) {
    // Three situations at once: an unknown key is ignored, a null list reads as empty, and every
    // key not mentioned takes its zero value.
    auto r = IOHelper::DeserializeObject<SaveData>(R"({"wave":5,"unknownKey":[1,2],"PropLevel":null})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->wave, 5);
    // The default record has true here, so false shows that the missing key was not filled in from
    // it.
    EXPECT_FALSE(r->FirstEnterGame);
    EXPECT_EQ(r->mainWeaponID, 0);
    EXPECT_EQ(r->Mouselimit, 0.f);
    EXPECT_TRUE(r->MissionSNumList.empty());
    EXPECT_TRUE(r->PropLevel.empty());
    EXPECT_EQ(r->LastSignInTime, DateTime());
    EXPECT_EQ(r->PlayerName, "");
}

TEST(SaveDataTest, TextThatIsNotARecordIsRefused) {
    // Covers text that is not an object, text that breaks off, and wrong types at the top level
    // and inside a list element. A null is refused for a number, although it is accepted for a
    // list in the test above.
    for (const char* bad :
         {"", "[]", "5", "{\"wave\":", "{\"wave\":\"1\"}", "{\"wave\":null}",
          "{\"HeroGuns\":[{\"ID\":\"x\"}]}", "{\"LastSignInTime\":\"yesterday\"}", "{\"SkillPool\":{}}"}) {
        std::string error;
        EXPECT_FALSE(IOHelper::DeserializeObject<SaveData>(bad, &error)) << bad;
        // Every refusal starts with the same words, whatever detail follows, so callers can
        // recognise it by its prefix.
        EXPECT_EQ(error.rfind("not a record", 0), 0u) << bad << ": " << error;
    }
}

TEST(SaveDataTest, DefaultRecordAndConstruction) {
    SaveData d = SaveData::GetDefaultSaveData();
    EXPECT_EQ(d.wave, 1);
    EXPECT_TRUE(d.FirstEnterGame);
    EXPECT_EQ(d.Mouselimit, 0.5f);
    EXPECT_EQ(d.BgmVolume, 1.f);
    EXPECT_EQ(d.LastRotateTime, DateTime::FromParts(2000, 1, 1));
    // Most dates of a new record are not interchangeable: this one stays at the zero value while
    // LastRotateTime starts in 2000.
    EXPECT_EQ(d.FullTiLiTime, DateTime()) << "zero date-time, year 1";
    EXPECT_TRUE(d.SkillPool.empty());
    // Plain construction gives zero values. The starting values of a new player come only from
    // GetDefaultSaveData().
    SaveData zero;
    EXPECT_EQ(zero.wave, 0);
    EXPECT_FALSE(zero.NeedShowTutorial);
}

class SaveDataFileTest : public HeadlessWorld {
protected:
    std::string File() const { return GameDefines::SAVEDATA_FILENAME(); }
};

TEST_F(SaveDataFileTest, FirstAccessOnAnEmptyFolderWritesAndReturnsTheDefault) {
    // Loaded() reports what is already in memory and does not trigger a load, so it is null until
    // Instance() has run.
    EXPECT_EQ(SaveData::Loaded(), nullptr);
    SaveData* s = SaveData::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->wave, 1);
    EXPECT_TRUE(s->FirstEnterGame);
    EXPECT_EQ(SaveData::Loaded(), s);
    EXPECT_EQ(SaveData::Instance(), s) << "cached";
    // Read separately from the cached object, to prove that the default was also written to disk.
    auto onDisk = IOHelper::GetData<SaveData>(File());
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*onDisk, SaveData::GetDefaultSaveData());
}

TEST_F(SaveDataFileTest, ExistingFileIsRead) {
    SaveData s = Filled();
    // The folder is created first, as the write that follows needs a place to go.
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(IOHelper::SetData(File(), s));
    EXPECT_EQ(*SaveData::Instance(), s);
}

TEST_F(SaveDataFileTest, DamagedFileIsSetAsideAndTheDefaultRecordUsed) {
    const std::string key = IOHelper::KeyText();
    // A key of usable length that differs from the real one, so decryption is attempted and fails
    // on the content.
    const std::string otherKey(32, 'Q');
    // Each pair holds a phrase the error log must contain and the raw file content that causes it.
    // 1e39 is beyond the largest float, about 3.4e38, and 3000000000 is beyond the largest 32-bit
    // int, 2147483647. The 100000 open brackets must end in a reported error, not in exhausting
    // the stack.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not Base64", "this is not base64 at all"},
        {"does not decrypt under the key", *IOHelper::RijndaelEncrypt("{\"wave\":9}", otherKey)},
        {"not a record", *IOHelper::RijndaelEncrypt("{\"wave\":", key)},
        {"not a record", *IOHelper::RijndaelEncrypt("[1,2,3]", key)},
        // Numbers that do not fit their fields are bad records, not infinities to write back as null.
        {"BgmVolume has the wrong type or does not fit",
         *IOHelper::RijndaelEncrypt(R"({"BgmVolume":1e39})", key)},
        {"WaveDiff has the wrong type or does not fit",
         *IOHelper::RijndaelEncrypt(R"({"WaveDiff":-1e39})", key)},
        {"playerProp has the wrong type or does not fit",
         *IOHelper::RijndaelEncrypt(R"({"playerProp":{"Hp":1e39}})", key)},
        {"wave has the wrong type or does not fit",
         *IOHelper::RijndaelEncrypt(R"({"wave":3000000000})", key)},
        {"nested deeper", *IOHelper::RijndaelEncrypt(std::string(100000, '['), key)},
    };
    for (const auto& [reason, content] : cases) {
        // The record is cached after the first load, so without a restart the later cases would
        // never touch their files.
        engine::RestartWorld();
        // Otherwise a phrase logged by an earlier case, such as "not a record", could satisfy this
        // one.
        engine::Log::ClearCaptured();
        // Frees the name, since a file already there would push this one to a numbered name and
        // the check below would read the wrong copy.
        std::filesystem::remove(File() + ".bad");
        IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
        ASSERT_TRUE(IOHelper::CreateFile(File(), content));
        SaveData* s = SaveData::Instance();
        ASSERT_NE(s, nullptr) << reason;
        EXPECT_EQ(*s, SaveData::GetDefaultSaveData()) << reason;
        EXPECT_TRUE(engine::Log::Contains(reason, engine::LogLevel::Error)) << reason;
        // The damaged content is kept byte for byte, so it can still be examined or recovered.
        EXPECT_EQ(engine::Files::Read(File() + ".bad"), content) << reason;
        // The original name now holds a readable default record, so the next start would load
        // normally.
        auto fresh = IOHelper::GetData<SaveData>(File());
        ASSERT_TRUE(fresh) << reason;
        EXPECT_EQ(fresh->wave, 1);
    }
}

TEST_F(SaveDataFileTest, SwitchingKeysSetsEachRecordAsideWithoutLosingTheFirst) {
    const std::string key = IOHelper::KeyText();
    const std::string otherKey(32, 'Q');
    SaveData mine = SaveData::GetDefaultSaveData();
    mine.wave = 37;
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(IOHelper::SetData(File(), mine));
    // Round one cannot read the player's record, moves it to ".bad" and writes a default under the
    // other key. Round two cannot read that default, which goes to ".bad.1", and round three sends
    // the next one to ".bad.2".
    for (const std::string& k : {otherKey, key, otherKey}) {
        engine::RestartWorld();
        // Must come after the restart and before Instance(), which reads the file with whatever
        // key is set at that time.
        engine::Application::SetSetting("save.keyText", k);
        EXPECT_EQ(SaveData::Instance()->wave, 1);
    }
    // The oldest copy was encrypted under the original key, so that key has to be back before it
    // can be read.
    engine::Application::SetSetting("save.keyText", key);
    auto first = IOHelper::GetData<SaveData>(File() + ".bad");
    ASSERT_TRUE(first) << "the player's record is still the oldest copy";
    // 37 marks the player's own record. The defaults set aside later have wave 1.
    EXPECT_EQ(first->wave, 37);
    EXPECT_TRUE(engine::Files::Exists(File() + ".bad.1"));
    EXPECT_TRUE(engine::Files::Exists(File() + ".bad.2"));
}

TEST_F(SaveDataFileTest, AKeyThatCannotBeUsedLeavesTheFileUntouched) {
    const std::string key = IOHelper::KeyText();
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(IOHelper::SetData(File(), Filled()));
    // The raw encrypted bytes are compared, so even rewriting the same record would be noticed if
    // it changed the file.
    const auto before = engine::Files::Read(File());
    // Includes text of 5 and 33 characters, a number and a null. None can serve as a key, which
    // differs from a usable key that merely does not fit the file.
    for (const nlohmann::json& bad : {nlohmann::json("short"), nlohmann::json(42), nlohmann::json(),
                                      nlohmann::json(std::string(33, 'k')), nlohmann::json("")}) {
        engine::RestartWorld();
        // Any JSON value (null and numbers too) goes in through a settings file.
        const std::string settings = DataDir() + "/bad-key.json";
        engine::Files::WriteAtomic(settings, nlohmann::json{{"save", {{"keyText", bad}}}}.dump());
        engine::Application::LoadSettings(settings);
        // The problem names the setting, so it is clear that the configuration is at fault and not
        // the record.
        EXPECT_NE(SaveData::FileProblem().find("save.keyText"), std::string::npos) << bad.dump();
        // Play can go on with a default record in memory, while the file on disk still waits for
        // the right key.
        EXPECT_EQ(*SaveData::Instance(), SaveData::GetDefaultSaveData()) << bad.dump();
        EXPECT_EQ(engine::Files::Read(File()), before) << bad.dump();
        EXPECT_FALSE(engine::Files::Exists(File() + ".bad")) << bad.dump();
    }
    // Puts the original key back, because the last settings file loaded still has an unusable one.
    engine::Application::SetSetting("save.keyText", key);
}

TEST_F(SaveDataFileTest, ANumberThatIsNotFiniteIsWrittenSoTheRecordStillReads) {
    SaveData s = SaveData::GetDefaultSaveData();
    s.wave = 37;
    // JSON has no notation for infinity or NaN. Infinity is written as the largest float and NaN
    // as 0, so one bad number does not cost the player the whole record.
    s.BgmVolume = std::numeric_limits<float>::infinity();
    s.playerProp.Hp = std::numeric_limits<float>::quiet_NaN();
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(IOHelper::SetData(File(), s));
    auto back = IOHelper::GetData<SaveData>(File());
    ASSERT_TRUE(back);
    // The untouched field shows that the stored record was read back.
    EXPECT_EQ(back->wave, 37);
    EXPECT_EQ(back->BgmVolume, std::numeric_limits<float>::max());
    EXPECT_EQ(back->playerProp.Hp, 0);
}
