// The input configuration file: a saved document loads back the same, readers take defaults for
// what is missing or unreadable, and a damaged file fails with one error and changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <locale>
#include <sstream>

#include "engine/io/Files.h"
#include "fpframework/input/InputLoaderXML.h"
#include "fpframework/input/InputSaverXML.h"
#include "game/fpframework/FPWorld.h"

using namespace Korvane;
using engine::KeyCode;
using engine::LogLevel;

namespace {
// Builds an axis whose values are awkward to store: markup characters in the description, a third
// that has no finite decimal form, and a negative joystick. Each call returns a new object, so a
// test can change one copy and still compare with a fresh one.
std::shared_ptr<AxisConfiguration> Full() {
    auto a = std::make_shared<AxisConfiguration>("Move X");
    a->description = "left & <right>";
    a->positive = KeyCode::D;
    a->negative = KeyCode::A;
    a->altPositive = KeyCode::RightArrow;
    a->altNegative = KeyCode::Joystick1Button0;
    a->deadZone = 0.125f;
    a->gravity = 2.5f;
    a->sensitivity = 1.f / 3.f;
    a->snap = true;
    a->invert = true;
    a->type = InputType::DigitalAxis;
    a->axis = 27;
    a->joystick = -1;
    return a;
}

// Compares field by field with non-fatal checks, so one run reports every field that was lost. A
// field added to the axis needs a line here, or the round-trip tests will not notice it missing.
void ExpectSame(const AxisConfiguration& a, const AxisConfiguration& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.positive, b.positive);
    EXPECT_EQ(a.negative, b.negative);
    EXPECT_EQ(a.altPositive, b.altPositive);
    EXPECT_EQ(a.altNegative, b.altNegative);
    EXPECT_EQ(a.deadZone, b.deadZone);
    EXPECT_EQ(a.gravity, b.gravity);
    // The file holds 0.3333333, which reads back one float step below a third, so this check
    // allows a few steps. 0.125 and 2.5 have short exact decimals and are compared exactly.
    EXPECT_FLOAT_EQ(a.sensitivity, b.sensitivity);
    EXPECT_EQ(a.snap, b.snap);
    EXPECT_EQ(a.invert, b.invert);
    EXPECT_EQ(a.type, b.type);
    EXPECT_EQ(a.axis, b.axis);
    EXPECT_EQ(a.joystick, b.joystick);
}

// A locale whose decimal separator is a comma, as some devices' languages have.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// Parses XML held in memory: a string pointer means the text itself, where a plain string means a
// path. Fatal assertions cannot be used in a function that returns a value, so the caller has to
// stop on a null result.
std::shared_ptr<SaveLoadParameters> LoadText(const std::string& text) {
    std::shared_ptr<SaveLoadParameters> p;
    EXPECT_TRUE(InputLoaderXML(&text).Load(p));
    return p;
}
}  // namespace

class InputConfigFileTest : public FPWorld {};

TEST_F(InputConfigFileTest, SavedConfigurationsLoadBackTheSame) {
    // The locale takes ownership of the facet. Streams created from here on write a decimal comma
    // unless given another locale, so a saver relying on the global locale would write 2,5.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    SaveLoadParameters p;
    auto empty = std::make_shared<AxisConfiguration>("Plain");
    // An empty description has to survive as an empty element and come back as an empty string.
    empty->description = "";
    p.inputConfigurations->push_back(Config("Keys", {Full(), empty}));
    p.inputConfigurations->push_back(Config("Empty"));
    p.playerOneDefault = "Keys";
    p.playerThreeDefault = "Empty";
    std::string path = DataDir() + "/input_config.xml";
    ASSERT_TRUE(InputSaverXML(path).Save(p));
    // The old locale returns before the file is read, so the comma is in force during the save
    // alone.
    std::locale::global(previous);

    std::string text = *engine::Files::Read(path);
    // These look at the text itself, since a saver and a loader that both used commas would still
    // agree with each other.
    EXPECT_NE(text.find("<sensitivity>0.3333333</sensitivity>"), std::string::npos) << text;
    EXPECT_NE(text.find("<gravity>2.5</gravity>"), std::string::npos);
    EXPECT_NE(text.find("<description></description>"), std::string::npos);
    std::shared_ptr<SaveLoadParameters> back;
    ASSERT_TRUE(InputLoaderXML(path).Load(back));
    ASSERT_EQ(back->inputConfigurations->size(), 2u);
    const auto& keys = *back->inputConfigurations->at(0);
    EXPECT_EQ(keys.name, "Keys");
    ASSERT_EQ(keys.axes.size(), 2u);
    ExpectSame(*keys.axes[0], *Full());
    ExpectSame(*keys.axes[1], *empty);
    EXPECT_EQ(back->inputConfigurations->at(1)->name, "Empty");
    EXPECT_TRUE(back->inputConfigurations->at(1)->axes.empty());
    EXPECT_EQ(back->playerOneDefault, "Keys");
    // Player two's default was never set, and it comes back as an empty string.
    EXPECT_EQ(back->playerTwoDefault, "");
    EXPECT_EQ(back->playerThreeDefault, "Empty");

    // Picks a single configuration by name. A name that is absent or empty gives null.
    auto one = InputLoaderXML(path).LoadSelective("Empty");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "Empty");
    EXPECT_EQ(InputLoaderXML(path).LoadSelective("Absent"), nullptr);
    EXPECT_EQ(InputLoaderXML(path).LoadSelective(""), nullptr);
}

TEST_F(InputConfigFileTest, MissingOrUnreadableFieldsTakeTheirDefaults) {
    // The root element's name is not checked, and unknown elements such as Stray and other are
    // skipped. Spaces around values are trimmed and booleans ignore case, so " TRUE " is true and
    // " +2e1 " is 20. A bad value costs its own field and nothing else: "fast" leaves sensitivity
    // at 1 while the rest of axis B is still read.
    auto p = LoadText(
        "<Other playerOneDefault=\"X\">"
        "<InputConfiguration name=\"X\">"
        "<AxisConfiguration><type>MouseAxis</type><axis>2</axis></AxisConfiguration>"
        "<AxisConfiguration name=\"B\"><sensitivity>fast</sensitivity><snap> TRUE </snap>"
        "<positive>NoSuchKey</positive><gravity> +2e1 </gravity><deadZone>0,5</deadZone>"
        "<joystick>3</joystick><joystick>4</joystick><other>9</other></AxisConfiguration>"
        "</InputConfiguration><InputConfiguration/><Stray/></Other>");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->playerOneDefault, "X");
    ASSERT_EQ(p->inputConfigurations->size(), 2u);
    EXPECT_EQ(p->inputConfigurations->at(1)->name, "Unnamed Configuration");
    const auto& axes = p->inputConfigurations->at(0)->axes;
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0]->name, "Unnamed Axis");
    EXPECT_EQ(axes[0]->type, InputType::MouseAxis);
    EXPECT_EQ(axes[0]->axis, 2);
    EXPECT_EQ(axes[0]->gravity, 1.f);
    EXPECT_EQ(axes[0]->sensitivity, 1.f);
    EXPECT_EQ(axes[0]->positive, KeyCode::None);
    EXPECT_EQ(axes[1]->sensitivity, 1.f);
    EXPECT_TRUE(axes[1]->snap);
    EXPECT_EQ(axes[1]->positive, KeyCode::None);
    EXPECT_EQ(axes[1]->gravity, 20.f);
    EXPECT_EQ(axes[1]->deadZone, 0.f);  // a comma is not the invariant separator
    EXPECT_EQ(axes[1]->joystick, 4);    // a repeated element overwrites
}

TEST_F(InputConfigFileTest, TheManagerSavesAndLoadsItsOwnFile) {
    MakeManager({Config("Keys", {Full()})}, "Keys");
    int saved = 0, loaded = 0;
    // The handlers count through references to locals, so an event raised twice or not at all
    // shows in the numbers.
    InputManager::Instance()->Saved.Add([&] { ++saved; });
    InputManager::Instance()->Loaded.Add([&] { ++loaded; });
    InputManager::Load();  // no file yet: nothing happens
    EXPECT_EQ(loaded, 0);
    InputManager::Save();
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(engine::Files::Exists(DataDir() + "/input_config.xml"));
    // Clears the list first, so what is found after the load must have come from the file.
    InputManager::Instance()->SetInputConfigurations({});
    InputManager::Load();
    EXPECT_EQ(loaded, 1);
    // The default "Keys" travels in the file too, and loading makes that configuration active for
    // player one again.
    ASSERT_NE(InputManager::PlayerOneConfiguration(), nullptr);
    EXPECT_EQ(InputManager::PlayerOneConfiguration()->name, "Keys");
    ExpectSame(*InputManager::GetAxisConfiguration("Keys", "Move X"), *Full());
    // The cast selects the overload that takes a saver. A null saver is logged as an error and
    // does not throw.
    InputManager::Save(static_cast<IInputSaver*>(nullptr));
    EXPECT_TRUE(Logged("InputSaver is null. Cannot save input configurations.", LogLevel::Error));

    // Characters XML cannot hold are dropped, so the file always reads back.
    InputManager::GetAxisConfiguration("Keys", "Move X")->description = "bell\x07 tab\t";
    InputManager::Save();
    InputManager::Load();
    // Loading builds new axes, so the axis is looked up again and no pointer is kept from before.
    EXPECT_EQ(InputManager::GetAxisConfiguration("Keys", "Move X")->description, "bell tab\t");
}

TEST_F(InputConfigFileTest, ADamagedFileFailsOnceAndChangesNothing) {
    auto keys = Config("Keys", {Full()});
    MakeManager({keys}, "Keys");
    int loaded = 0;
    InputManager::Instance()->Loaded.Add([&] { ++loaded; });
    struct Case {
        const char* name;
        std::string content;
        // Text the error must contain: the line where parsing stopped or, for the huge file, the
        // size limit.
        const char* line;
    };
    const Case cases[] = {
        {"empty", "", "line 0"},
        {"truncated", "<?xml version=\"1.0\"?>\n<Input>\n  <InputConfiguration name=\"K\">\n", "line 3"},
        {"entities",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE Input [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>\n"
         "<Input playerOneDefault=\"&b;\"/>",
         "line 2"},
        {"huge", "<Input>" + std::string(2 << 20, ' ') + "</Input>", "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        std::string path = DataDir() + "/" + c.name + ".xml";
        // The temporary stream closes at the end of the statement, so the whole content is on disk
        // before the load. Binary mode keeps line ends as they are for the comparison below.
        std::ofstream(path, std::ios::binary) << c.content;
        // Clearing per case makes the count of one below belong to this file alone.
        engine::Log::ClearCaptured();
        InputManager::Load(path);
        ASSERT_EQ(engine::Log::Count("Cannot load input configurations from '" + path + "'"), 1u) << c.name;
        EXPECT_TRUE(Logged(c.line, LogLevel::Error)) << c.name;
        EXPECT_EQ(loaded, 0);
        // Compares pointers: the very same configuration object must still be active, not an equal
        // copy.
        EXPECT_EQ(InputManager::PlayerOneConfiguration(), keys);
        EXPECT_EQ(InputManager::Instance()->inputConfigurations().size(), 1u);
        // A failed load must leave the damaged file as it was, byte for byte.
        EXPECT_EQ(*engine::Files::Read(path), c.content) << c.name;
    }
}

TEST_F(InputConfigFileTest, StreamsAndBuffers) {
    SaveLoadParameters p;
    p.inputConfigurations->push_back(Config("S", {Full()}));
    std::string out;
    ASSERT_TRUE(InputSaverXML(&out).Save(p));
    std::ostringstream stream;
    ASSERT_TRUE(InputSaverXML(&stream).Save(p));
    // String and stream targets must give identical text.
    EXPECT_EQ(stream.str(), out);
    std::istringstream in(out);
    std::shared_ptr<SaveLoadParameters> back;
    ASSERT_TRUE(InputLoaderXML(&in).Load(back));
    ExpectSame(*back->inputConfigurations->at(0)->axes.at(0), *Full());
    // Bad targets are refused on construction: an empty path and a null stream both throw before
    // any load or save is tried.
    EXPECT_THROW(InputSaverXML(std::string()), std::invalid_argument);
    EXPECT_THROW(InputLoaderXML(static_cast<std::istream*>(nullptr)), std::invalid_argument);
}
