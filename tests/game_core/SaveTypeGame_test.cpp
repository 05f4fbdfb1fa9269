// The date and time that a save slot shows.
#include <gtest/gtest.h>

#include "support/calendar.h"

#include "game/core/SaveTypeGame.h"

namespace gloam {
namespace {

using test::calendarTime;

TEST(SaveTypeGame, DateAndTimeFormats) {
  struct Case {
    std::tm when;
    const char* date;
    const char* time;
  };
  // The rows cover both ends of the twelve-hour clock: 00:10 becomes 12:10 and 12:30 stays, while
  // 15:05 becomes 03:05. Hours and minutes take two digits; day and month are not padded.
  const Case cases[] = {
      {calendarTime(2019, 3, 7, 15, 5), "7.3.2019", "03:05"},
      {calendarTime(2020, 12, 31, 0, 10), "31.12.2020", "12:10"},
      {calendarTime(2021, 1, 1, 12, 30), "1.1.2021", "12:30"},
      {calendarTime(2021, 10, 5, 9, 59), "5.10.2021", "09:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saveDate(c.when), c.date);
    EXPECT_EQ(saveTime(c.when), c.time);
  }
}

}  // namespace
}  // namespace gloam
