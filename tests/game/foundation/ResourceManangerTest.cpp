// Resource paths: enumeration names and numbers become file names under fixed folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "foundation/ResourceMananger.h"
#include "support/HeadlessWorld.h"

namespace {

// A 1x1 RGBA picture.
const char kPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06"
    "\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01"
    "\xff"
    "\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

// Points the engine's asset and generated folders at the test's own data folder, so a lookup finds
// just what the test has put there. The folders are engine-wide settings and are restored in
// TearDown.
class ResourceManangerTest : public HeadlessWorld {
protected:
    void SetUp() override {
        HeadlessWorld::SetUp();
        oldAssets_ = engine::Application::AssetsDir();
        oldGenerated_ = engine::Application::GeneratedDir();
        engine::Application::SetAssetsDir(DataDir() + "/assets");
        // The generated placeholders hold many of these paths: look only where the test writes.
        engine::Application::SetGeneratedDir(DataDir() + "/generated");
        // Results cached under the previous folders would otherwise answer for paths that do not
        // exist here.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Application::SetAssetsDir(oldAssets_);
        engine::Application::SetGeneratedDir(oldGenerated_);
        // Pictures loaded from the test folder must not be served to later tests once the folders
        // are back.
        engine::Resources::ClearCache();
        HeadlessWorld::TearDown();
    }
    // Writes the sample picture where the resource lookup expects it, creating the folders on the
    // way. The path is given as the lookup uses it, without root or extension.
    void Picture(const std::string& path) {
        auto file = std::filesystem::path(DataDir() + "/assets/" + path + ".png");
        std::filesystem::create_directories(file.parent_path());
        // The length is passed explicitly because the data contains zero bytes, and 1 is
        // subtracted for the terminator that the string literal adds. The temporary stream closes
        // at the end of the statement, so the file is complete before it is read.
        std::ofstream(file, std::ios::binary).write(kPng, sizeof kPng - 1);
    }
    std::string oldAssets_, oldGenerated_;
};

TEST_F(ResourceManangerTest, SpritePaths) {
    using Getter = std::function<std::shared_ptr<engine::Sprite>()>;
    // Box numbers are shifted by two, so 0 asks for Box2 and 3 for Box5. Skills and props use the
    // name of the enumeration value, and the other numbers go into the path unchanged.
    const std::vector<std::pair<Getter, std::string>> cases = {
        {[] { return ResourceMananger::GetBoxSprite(0); }, "Prefabs/BoxSprite/Box2"},
        {[] { return ResourceMananger::GetBoxSprite(3); }, "Prefabs/BoxSprite/Box5"},
        {[] { return ResourceMananger::GetSkillSprite(static_cast<SkillType>(3)); },
         "Prefabs/Skill/BulletTime"},
        {[] { return ResourceMananger::GetWeaponSprite(27); }, "Prefabs/WeaponIcon/27"},
        {[] { return ResourceMananger::GetAvatarSprite(4); }, "Prefabs/Avatar/4"},
        {[] { return ResourceMananger::GetMilitarySprite(12); }, "Prefabs/Military/12"},
        {[] { return ResourceMananger::GetPropSprite(PropSpriteType::Reload); }, "Prefabs/PropSprite/Reload"},
        {[] { return ResourceMananger::GetMoneySprite("Gold"); }, "Prefabs/MoneySprite/Gold"},
        {[] { return ResourceMananger::GetBgSprite(7); }, "Prefabs/BgSprite/7"},
    };
    for (auto& [get, path] : cases) {
        // The failed lookup must not be remembered, since the same getter has to succeed once the
        // picture is written.
        EXPECT_EQ(get(), nullptr) << path << " before the picture exists";
        Picture(path);
        auto sprite = get();
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->path, path);
    }
}

TEST_F(ResourceManangerTest, TemplatePaths) {
    // The factory only has to exist for a path to count as registered. The assertions look at the
    // resolved path and make no object.
    auto make = [] { return engine::GameObject::Create("t"); };
    engine::Templates::Register("Prefabs/UIPanelType/UIShopPanel", make);
    engine::Templates::Register("Prefabs/Particle/ChooseChangeParticle", make);
    engine::Templates::Register("Prefabs/Enemy/luren1", make);
    engine::Templates::Register("Prefabs/3DShowWeapon/5", make);
    EXPECT_EQ(ResourceMananger::GetUIPanelObject(UIPanelType::UIShopPanel).path,
              "Prefabs/UIPanelType/UIShopPanel");
    EXPECT_EQ(ResourceMananger::GetParticle(GameEnum::ParticleType::ChooseChangeParticle).path,
              "Prefabs/Particle/ChooseChangeParticle");
    EXPECT_EQ(ResourceMananger::GetEnemyObj(DBEnemy::luren1).path, "Prefabs/Enemy/luren1");
    EXPECT_EQ(ResourceMananger::Get3DWeapon(5).path, "Prefabs/3DShowWeapon/5");
    // This panel kind has a name but no template registered above, so the result tests as false.
    EXPECT_FALSE(ResourceMananger::GetUIPanelObject(UIPanelType::UIGamemPanel));
    for (int level : {0, 1, 495}) EXPECT_FALSE(ResourceMananger::GetLevelObj(level));
    // Missing panels and levels come back empty without this message. The next test shows that a
    // missing enemy does log it.
    EXPECT_FALSE(engine::Log::Contains("暂未有此id的对象"));
}

TEST_F(ResourceManangerTest, MissingEnemyTemplateLogsItsId) {
    EXPECT_FALSE(ResourceMananger::GetEnemyObj(DBEnemy::yanjingshe));
    // The log gives the numeric value of the enumerator, 100058, not its name.
    EXPECT_TRUE(engine::Log::Contains("暂未有此id的对象=》》》》100058", engine::LogLevel::Error));
    // A number that names no kind still makes a path, and a log line with the number.
    EXPECT_FALSE(ResourceMananger::GetEnemyObj(static_cast<DBEnemy>(100029)));
    EXPECT_TRUE(engine::Log::Contains("暂未有此id的对象=》》》》100029"));
}

TEST_F(ResourceManangerTest, PanelKindsHaveTheirNames) {
    // 38 names, with 37 as the value of the last one checked below, fits numbering from 0.
    EXPECT_EQ(EnumNames<UIPanelType>::Entries().size(), 38u);
    EXPECT_EQ(EnumName(UIPanelType::UIGamemPanel), "UIGamemPanel");
    // Pins the number as well as the name: inserting a kind earlier in the enumeration would shift
    // it.
    EXPECT_EQ(static_cast<int>(UIPanelType::UIGamemPanel), 10);
    EXPECT_EQ(EnumName(static_cast<UIPanelType>(37)), "UIOpenLevelBoxPanel");
}

}  // namespace
