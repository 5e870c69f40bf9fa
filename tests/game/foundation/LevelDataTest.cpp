// The level wave file's text reader: whatever way it takes, it reads what the document says.
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "foundation/LevelData.h"

namespace {
// The reading through the parsed document, member names without regard to case.
std::optional<Class::LevelData> ThroughDocument(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    Class::LevelData out;
    if (j.is_discarded() || !j.is_object() || !Class::LevelData::FromJson(j, out)) return std::nullopt;
    return out;
}
std::optional<Class::LevelData> ThroughText(const std::string& text) {
    Class::LevelData out;
    if (!Class::LevelData::FromText(text, out)) return std::nullopt;
    return out;
}
std::string Shape(const std::optional<Class::LevelData>& data) {
    return data ? data->ToText() : std::string("(unreadable)");
}
}  // namespace

TEST(LevelDataTest, TextReadsAsItsDocument) {
    const std::string level =
        R"({"Level":3,"waveDatas":[{"wave":0,"zombiesIdList":[100006,7]},{"wave":1,"zombiesIdList":[]}]})";
    const std::vector<std::string> texts = {
        R"({"listLevelDatas":[)" + level + "]}\n",
        " {\n \"listLevelDatas\" : [ " + level + " , " + level + " ]\t}\r\n",
        R"({"listLevelDatas":[]})",
        "{}",
        R"({"listLevelDatas":[{}]})",
        R"({"listLevelDatas":[{"waveDatas":[{"zombiesIdList":[1]}],"Level":-2147483648}]})",
        R"({"listLevelDatas":[{"Level":2147483647}]})",
        // What the general reader alone handles: other letter case, other members, nulls, floats,
        // a member named twice (the later one counts), the file's writer's other spellings.
        R"({"LISTLEVELDATAS":[{"level":2,"extra":[1,{"a":2}],"WaveDatas":[{"Wave":0,"zombiesidlist":[5]}]}]})",
        R"({"listLevelDatas":[{"Level":1,"waveDatas":null}]})",
        R"({"listLevelDatas":[{"Level":1,"waveDatas":[null]}]})",
        R"({"listLevelDatas":[{"Level":4.0,"waveDatas":[{"wave":1e0,"zombiesIdList":[2.0]}]}]})",
        R"({"listLevelDatas":[{"Level":1,"Level":5}]})",
        R"({"listLevelDatas":[{"Level":-0}]})",
        R"({"listLevelDatas":[{"Level":1}],"listLevelDatas":[{"Level":2}]})",
        R"({"list\u004cevelDatas":[{"Level":6}]})",
        "\xEF\xBB\xBF{\"listLevelDatas\":[{\"Level\":8}]}",
        // Faults: both ways refuse them.
        R"({"listLevelDatas":[{"Level":2147483648}]})",
        R"({"listLevelDatas":[{"Level":-2147483649}]})",
        R"({"listLevelDatas":[{"Level":1.5}]})",
        R"({"listLevelDatas":[{"Level":01}]})",
        R"({"listLevelDatas":[{"Level":"1"}]})",
        R"({"listLevelDatas":[{"Level":1},]})",
        R"({"listLevelDatas":[{"Level":1}]} x)",
        R"({"listLevelDatas":[{"Level":1}])",
        R"({"listLevelDatas":{"Level":1}})",
        R"([{"Level":1}])",
        "",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(Shape(ThroughText(text)), Shape(ThroughDocument(text))) << text;

    const auto whole = engine::Files::Read(std::string(BARRICADE_ASSETS_DIR) + "/AssetsBundle/zombies.json");
    ASSERT_TRUE(whole);
    const auto shipped = ThroughText(*whole);
    ASSERT_TRUE(shipped);
    EXPECT_EQ(shipped->ToText(), Shape(ThroughDocument(*whole)));
    EXPECT_GT(shipped->listLevelDatas.size(), 100u);
}
