// Runs the real save tool: a record written from JSON decodes to the same JSON and to the same
// bytes again, under the settings' key or one given with --settings; damaged input is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/HeadlessWorld.h"
#include "support/RunExe.h"

using engine::DateTime;

// Drives savetool through the shell and compares what it writes and prints with what the game's
// own classes read and produce. One test takes a record from JSON to a save file and back twice,
// expecting identical text and bytes; the other changes the key and feeds in bad input. Files are
// passed between the steps in the world's data folder.
class SavetoolTest : public HeadlessWorld {
protected:
    // Exit code and standard output of one run.
    int Run(const std::string& args, std::string* out = nullptr) {
        // Error text is dropped, so the captured output is the decoded JSON alone and can be
        // compared byte for byte.
        std::string cmd = std::string("'") + BARRICADE_BINARY_DIR + "/savetool' " + args + " 2>/dev/null";
        int code = -1;
        std::string text = RunCommand(cmd, &code);
        if (out) *out = text;
        return code;
    }
    // Quoted for the shell, whereas Path is the bare name for opening the same file in this
    // process; swapping them would name another file.
    std::string In(const std::string& name) const { return "'" + DataDir() + "/" + name + "'"; }
    std::string Path(const std::string& name) const { return DataDir() + "/" + name; }
};

TEST_F(SavetoolTest, EncodesAndDecodesAFullRecordExactly) {
    SaveData s;
    s.wave = 42;
    s.PlayerMoney = -12;
    s.BgmVolume = 0.25f;
    s.MissionSNumList = std::vector<int>(495, 3);
    s.LastGainRewardTime = DateTime::FromParts(2023, 4, 5, 6, 7, 8).AddSeconds(0.1234567);
    s.LastGetBoxTime = {DateTime::FromParts(1, 1, 1), DateTime::MaxValue()};
    s.playerProp = PlayerProp(0.04f, 0.08f, 0.12f, 0.5f, 0.16f, 1.f, 0.2f);
    s.PlayerName = "玩家 \"one\"";
    // This is the exact text that decode must print, two-space indent and final newline included.
    std::string json = s.ToJson().dump(2) + "\n";
    std::ofstream(Path("record.json")) << json;

    ASSERT_EQ(Run("encode " + In("record.json") + " " + In("Save")), 0);
    auto back = IOHelper::GetData<SaveData>(Path("Save"));
    ASSERT_TRUE(back) << "the game reads what the tool wrote";
    EXPECT_EQ(back->ToJson().dump(), s.ToJson().dump());

    std::string decoded;
    ASSERT_EQ(Run("decode " + In("Save"), &decoded), 0);
    EXPECT_EQ(decoded, json);
    std::ofstream(Path("again.json")) << decoded;
    ASSERT_EQ(Run("encode " + In("again.json") + " " + In("Save2")), 0);
    // Equal bytes need an encoder that gives the same output for the same record, with nothing
    // that varies between runs.
    EXPECT_EQ(engine::Files::Read(Path("Save2")), engine::Files::Read(Path("Save")));
}

TEST_F(SavetoolTest, HonoursTheSettingsKeyAndRefusesDamagedInput) {
    std::ofstream(Path("settings.json")) << R"({"save": {"keyText": "abcdefghijklmnopqrstuvwxyzABCDEF"}})";
    // A record with a single field is enough: encode accepts it without the others.
    std::ofstream(Path("partial.json")) << R"({"wave": 7})";
    std::string settings = "--settings " + In("settings.json");
    ASSERT_EQ(Run(settings + " encode " + In("partial.json") + " " + In("Save")), 0);
    std::string out;
    EXPECT_EQ(Run(settings + " decode " + In("Save"), &out), 0);
    EXPECT_NE(out.find("\"wave\": 7"), std::string::npos) << out;
    // Without --settings the tool uses a different key, and has to report failure instead of
    // printing garbage.
    EXPECT_EQ(Run("decode " + In("Save")), 1) << "another key cannot read it";

    std::ofstream(Path("bad.json")) << R"({"wave": "seven"})";
    EXPECT_EQ(Run("encode " + In("bad.json") + " " + In("Bad")), 1);
    // A field of the wrong type must stop the tool before it creates the output.
    EXPECT_FALSE(std::filesystem::exists(Path("Bad")));
    EXPECT_EQ(Run("decode " + In("missing")), 1);
    // An unknown command gives 2, apart from the 1 of work that failed.
    EXPECT_EQ(Run("frobnicate"), 2);
}
