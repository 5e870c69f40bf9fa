/*
 * Checks the JSON layer over nlohmann::json from both sides, what a typed read accepts and what a
 * write produces. Reads go through Json::Field for a named key or Json::Get for a whole value; a
 * refused read returns false and leaves the caller's variable as it was. Writes go through
 * Json::Put, and the dumped text is parsed again to prove the round trip. Json::Parse is tested
 * for broken, too large and too deeply nested text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/Json.h"

using engine::Json;
using nlohmann::json;

TEST(JsonTest, StrictReadsReportWrongTypesWithoutThrowing) {
    json j = json::parse(R"({"i":3,"f":0.5,"whole":2.0,"half":2.5,"big":5000000000,"s":"x","b":true,
                              "n":null,"list":[1,2],"badList":[1,"2"],"d":"2000-01-01T00:00:00"})");
    int i = -1;
    EXPECT_TRUE(Json::Field(j, "i", i));
    EXPECT_EQ(i, 3);
    EXPECT_TRUE(Json::Field(j, "whole", i));
    EXPECT_EQ(i, 2);
    // 2.5 has a fraction, 5000000000 is past the 32-bit int range and the rest are not numbers at
    // all. A bool does not pass as 0 or 1, and null does not pass as 0.
    for (const char* bad : {"half", "big", "s", "b", "n"}) EXPECT_FALSE(Json::Field(j, bad, i)) << bad;
    EXPECT_EQ(i, 2) << "a failed read leaves the value alone";
    // An absent key counts as success, so a true return alone does not prove that a value was
    // read. The caller's default stays in place.
    EXPECT_TRUE(Json::Field(j, "missing", i));
    EXPECT_EQ(i, 2);

    float f = 0;
    EXPECT_TRUE(Json::Field(j, "f", f));
    EXPECT_EQ(f, 0.5f);
    EXPECT_FALSE(Json::Field(j, "s", f));
    bool b = false;
    EXPECT_TRUE(Json::Field(j, "b", b));
    EXPECT_FALSE(Json::Field(j, "i", b));
    std::string s = "keep";
    // Null depends on the target type: refused for the int above, but read as empty for a string
    // or a list.
    EXPECT_TRUE(Json::Field(j, "n", s));
    EXPECT_EQ(s, "");
    std::vector<int> list{9};
    EXPECT_TRUE(Json::Field(j, "list", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    // The second element is a string, so the whole list is refused. A read that filled the target
    // as it went would leave {1} here.
    EXPECT_FALSE(Json::Field(j, "badList", list));
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_TRUE(Json::Field(j, "n", list));
    EXPECT_TRUE(list.empty());
    engine::DateTime d = engine::DateTime::Now();
    EXPECT_TRUE(Json::Field(j, "d", d));
    EXPECT_EQ(d, engine::DateTime::FromParts(2000, 1, 1));
    EXPECT_FALSE(Json::Field(j, "s", d));
}

TEST(JsonTest, FloatsAreWrittenShortAndReadBackExactly) {
    for (float v : {0.5f, 0.1f, 1.f / 3.f, 123456.78f, -0.04f}) {
        std::string text = Json::Put(v).dump();
        float back = 0;
        ASSERT_TRUE(Json::Get(json::parse(text), back));
        EXPECT_EQ(back, v) << text;
    }
    // Widening 0.1f to double and printing that would give 0.10000000149011612, so the writer has
    // to work at float precision.
    EXPECT_EQ(Json::Put(0.1f).dump(), "0.1");
    EXPECT_FALSE(Json::Parse("{\"a\":"));
    EXPECT_TRUE(Json::Parse("[1]"));
}

TEST(JsonTest, NumbersThatDoNotFitAreRefusedAndNeverWrittenAsNull) {
    float f = 7;
    // 3.4028236e38 lies just past the point where rounding to float still gives the largest finite
    // value, so it is refused like the plainly huge ones.
    for (const char* text : {"1e39", "-1e39", "3.4028236e38", "1e308"})
        EXPECT_FALSE(Json::Get(json::parse(text), f)) << text;
    EXPECT_EQ(f, 7);
    EXPECT_FALSE(Json::Parse("1e400")) << "beyond double range is not a number";
    // As a double this text is slightly above the largest float, yet it rounds to it. A plain
    // "greater than max" test on the double would wrongly refuse it.
    EXPECT_TRUE(Json::Get(json::parse("3.4028235e38"), f)) << "the largest float itself fits";
    EXPECT_EQ(f, std::numeric_limits<float>::max());

    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no notation for infinity or NaN, and nlohmann::json dumps them as null, which a
    // float read could not take back.
    for (float v : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
        auto written = Json::Put(v);
        ASSERT_TRUE(written.is_number()) << written.dump();
        EXPECT_TRUE(Json::Get(json::parse(written.dump()), f)) << written.dump();
    }
    // Infinity is clamped to the largest finite float and keeps its sign.
    EXPECT_EQ(Json::Put(-inf).dump(), Json::Put(-std::numeric_limits<float>::max()).dump());
    EXPECT_TRUE(Json::Put(std::numeric_limits<double>::infinity()).is_number());
}

TEST(JsonTest, NestingBeyondTheBoundIsRefusedBeforeParsing) {
    // Gives exactly this many nested arrays, all closed, so the two calls below differ only in
    // standing on either side of the bound.
    auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)));
    std::string error;
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_FALSE(Json::Parse(std::string(100000, '{'), &error));
    // Brackets inside strings do not count.
    EXPECT_TRUE(Json::Parse("{\"a\":\"" + std::string(1000, '[') + "\\\"\"}"));
}
