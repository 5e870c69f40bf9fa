/*
 * Checks that a date survives the trip through its parts and its ISO text, which spellings the
 * parser takes, and that arithmetic carries across hours, days and years. Parse returns an
 * optional, so refused text compares as empty.
 */
#include <gtest/gtest.h>

#include "engine/io/DateTime.h"

using engine::DateTime;

TEST(DateTimeTest, CalendarFieldsAndIsoTextRoundTrip) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* iso;
    };
    const Case cases[] = {{1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"},
                          {1999, 12, 31, 23, 59, 59, "1999-12-31T23:59:59"},
                          {2000, 2, 29, 12, 0, 0, "2000-02-29T12:00:00"},
                          {2024, 3, 1, 9, 10, 0, "2024-03-01T09:10:00"}};
    for (const auto& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ToIso(), c.iso);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(DateTime::Parse(c.iso), t);
    }
    EXPECT_EQ(DateTime().Ticks(), 0);
    DateTime now = DateTime::Now();
    // The current time usually has a fraction of a second, which the text must carry for the two
    // to be equal.
    EXPECT_EQ(DateTime::Parse(now.ToIso()), now) << "fractions survive: " << now.ToIso();
}

TEST(DateTimeTest, ParseAcceptsZoneSuffixesAndRefusesNonsense) {
    auto t = DateTime::FromParts(2020, 5, 6, 7, 8, 9);
    // A zone suffix is accepted but not applied: with +08:00 the hour is still 7.
    for (const char* ok :
         {"2020-05-06T07:08:09", "2020-05-06 07:08:09", "2020-05-06T07:08:09Z", "2020-05-06T07:08:09+08:00"})
        EXPECT_EQ(DateTime::Parse(ok), t) << ok;
    EXPECT_EQ(DateTime::Parse("2020-05-06T07:08:09.5")->SecondsSince(t), 0.5);
    // 2019 has no 29 February, hour 24 is out of range, and a point needs digits after it.
    for (const char* bad : {"", "2020-05-06", "2020-13-01T00:00:00", "2019-02-29T00:00:00",
                            "2020-05-06T24:00:00", "2020-05-06T07:08:09.", "2020-05-06T07:08:09 junk"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTimeTest, Arithmetic) {
    auto ten = DateTime::FromParts(2021, 1, 1, 10, 0, 0);
    // 3000 seconds are 50 minutes, so 10:00 becomes 09:10.
    EXPECT_EQ(ten.AddSeconds(-3000).ToIso(), "2021-01-01T09:10:00");
    EXPECT_EQ(ten.AddDays(-1).ToIso(), "2020-12-31T10:00:00");
    EXPECT_EQ(ten.Date().ToIso(), "2021-01-01T00:00:00");
    EXPECT_DOUBLE_EQ(ten.SecondsSince(ten.Date()), 36000.0);
    EXPECT_LT(ten.Date(), ten);
}
