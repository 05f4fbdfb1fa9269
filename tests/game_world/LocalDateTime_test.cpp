// Reading and writing the clock texts of the levels.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/world/LocalDateTime.h"

namespace gloam {
namespace {

// Runs the clock-text parser and formatter through tables of cases, then checks the default value,
// the adding of seconds and the real clock. Each parse is given kToday, which supplies the date
// for a text that holds just a time. Its own 15:04:05 must not leak into a result: "7:30" gives
// 07:30:00 on 24 December.
const LocalDateTime kToday = LocalDateTime::fromCivil(2026, 12, 24, 15, 4, 5);

// expected is empty for a text that must be refused. name becomes part of the test's name, so it
// has to be unique in the table.
struct ParseCase {
  const char* name;
  const char* text;
  std::optional<LocalDateTime> expected;
};

class LocalDateTimeParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LocalDateTimeParse, ReadsWhatTheDeviceParserWould) {
  EXPECT_EQ(LocalDateTime::parse(GetParam().text, kToday), GetParam().expected) << GetParam().text;
}

// The marker shifts twelve-hour times: 7:30 PM is 19:30, while 12:05 am is 00:05. A slashed date
// is read month first. Days are checked against the calendar, so 29 February passes in 2024 and
// fails in 2025. Words left over after a valid time make the whole text fail.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDateTimeParse,
    ::testing::Values(
        ParseCase{"TimeAloneFallsOnToday", "7:30", LocalDateTime::fromCivil(2026, 12, 24, 7, 30, 0)},
        ParseCase{"TimeWithSeconds", "07:30:15", LocalDateTime::fromCivil(2026, 12, 24, 7, 30, 15)},
        ParseCase{"Afternoon", "7:30 PM", LocalDateTime::fromCivil(2026, 12, 24, 19, 30, 0)},
        ParseCase{"MidnightOnTheTwelveHourClock", "12:05 am", LocalDateTime::fromCivil(2026, 12, 24, 0, 5, 0)},
        ParseCase{"IsoDateAndTime", "2025-02-28 23:59:59", LocalDateTime::fromCivil(2025, 2, 28, 23, 59, 59)},
        ParseCase{"IsoWithT", "2025-02-28T06:00", LocalDateTime::fromCivil(2025, 2, 28, 6, 0, 0)},
        ParseCase{"DateAloneIsMidnight", "2024-02-29", LocalDateTime::fromCivil(2024, 2, 29)},
        ParseCase{"MonthFirstDate", "12/31/1999 11:59:59 PM", LocalDateTime::fromCivil(1999, 12, 31, 23, 59, 59)},
        ParseCase{"SpacesAround", "  8:00  ", LocalDateTime::fromCivil(2026, 12, 24, 8, 0, 0)},
        ParseCase{"NoLeapDay", "2025-02-29", std::nullopt}, ParseCase{"HourTooLarge", "24:00", std::nullopt},
        ParseCase{"MinuteTooLarge", "7:60", std::nullopt}, ParseCase{"ThirteenPM", "13:00 PM", std::nullopt},
        ParseCase{"YearZero", "0000-01-01", std::nullopt}, ParseCase{"Word", "noon", std::nullopt},
        ParseCase{"Empty", "", std::nullopt}, ParseCase{"TrailingText", "7:30 sharp", std::nullopt},
        ParseCase{"TooManyDigits", "007:30", std::nullopt}, ParseCase{"HugeNumber", "99999999999999:00", std::nullopt}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

struct FormatCase {
  const char* name;
  const char* pattern;
  const char* expected;
};

class LocalDateTimeFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LocalDateTimeFormat, WritesThePattern) {
  // The old content would show up in the result if format() appended to the text instead of
  // replacing it.
  std::string out = "old";
  LocalDateTime::fromCivil(2026, 3, 7, 15, 4, 5).format(GetParam().pattern, out);
  EXPECT_EQ(out, GetParam().expected);
}

// Case and length matter: MM is the month and mm the minute, and for the same hour h gives 3 and
// HH gives 15. Quotes and the backslash keep letters from being read as a pattern.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalDateTimeFormat,
    ::testing::Values(FormatCase{"ClockDefault", "HH :mm", "15 :04"}, FormatCase{"TwelveHour", "h:mm tt", "3:04 PM"},
                      FormatCase{"Padded", "hh:mm:ss t", "03:04:05 P"}, FormatCase{"Unpadded", "H:m:s", "15:4:5"},
                      FormatCase{"Date", "dd/MM/yyyy", "07/03/2026"}, FormatCase{"ShortDate", "d.M.yy", "7.3.26"},
                      FormatCase{"QuotedLiteral", "'at' HH\\h", "at 15h"}, FormatCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(LocalDateTime, LowestValueAndItsParts) {
  const LocalDateTime lowest;
  EXPECT_EQ(lowest, LocalDateTime::fromCivil(1, 1, 1));
  // A day is 86400 s and 3661 s is 1 h 1 min 1 s, so the sum carries into 2 January.
  EXPECT_EQ(lowest.addSeconds(86400 + 3661).day(), 2);
  EXPECT_EQ(lowest.addSeconds(3661).hour(), 1);
  EXPECT_EQ(lowest.addSeconds(3661).minute(), 1);
  EXPECT_EQ(lowest.addSeconds(3661).second(), 1);
  const LocalDateTime now = LocalDateTime::now();
  EXPECT_GE(now.year(), 2024) << "the device's clock";
}

}  // namespace
}  // namespace gloam
