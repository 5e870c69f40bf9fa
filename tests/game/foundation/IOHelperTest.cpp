/*
 * Checks the save file from record to disk and back, undoing the written text by hand to compare
 * it with the serialized record, and checks what a caller is told when a read or a write fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/io/Aes256Ecb.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveData.h"
#include "support/HeadlessWorld.h"

class IOHelperTest : public HeadlessWorld {};

TEST_F(IOHelperTest, FileIsBase64OfTheAesCipherOfTheJsonUnderTheSettingKey) {
    const std::string key = IOHelper::KeyText();
    // AES-256 takes a 32-byte key, and the letters themselves are handed to Decrypt as those
    // bytes.
    ASSERT_EQ(key.size(), 32u);
    for (char c : key) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    SaveData s = SaveData::GetDefaultSaveData();
    s.PlayerName = "名字";
    const std::string file = DataDir() + "/Save";
    ASSERT_TRUE(IOHelper::SetData(file, s));
    std::string text = *engine::Files::Read(file);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "one line";
    auto cipher = engine::Base64::Decode(text);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(engine::Aes256Ecb::Decrypt(*cipher, key), IOHelper::SerializeObject(s));
    EXPECT_EQ(IOHelper::GetData<SaveData>(file), s);
}

TEST_F(IOHelperTest, GetDataNamesTheFailingStep) {
    std::string error;
    EXPECT_FALSE(IOHelper::GetData<SaveData>(DataDir() + "/none", &error));
    EXPECT_EQ(error, "cannot be read");
    IOHelper::CreateFile(DataDir() + "/empty", "");
    // A file that exists but holds nothing gets its own reason, apart from one that cannot be
    // read.
    EXPECT_FALSE(IOHelper::GetData<SaveData>(DataDir() + "/empty", &error));
    EXPECT_EQ(error, "empty");
}

TEST_F(IOHelperTest, AWrongKeySettingWritesNothing) {
    engine::Application::SetSetting("save.keyText", "tooShort");
    EXPECT_FALSE(IOHelper::SetData(DataDir() + "/Save", SaveData{}));
    EXPECT_FALSE(IOHelper::IsFileExists(DataDir() + "/Save"));
    // Reloads the settings so the 8-letter key does not stay in force after this test.
    engine::Application::LoadSettings();
}
