// The date and time that a save slot shows.
#include <gtest/gtest.h>

#include "game/core/SaveTypeGame.h"

namespace gloam {
namespace {

std::tm at(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

TEST(SaveTypeGame, DateAndTimeFormats) {
  struct Case {
    std::tm when;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {at(2019, 3, 7, 15, 5), "7.3.2019", "03:05"},
      {at(2020, 12, 31, 0, 10), "31.12.2020", "12:10"},
      {at(2021, 1, 1, 12, 30), "1.1.2021", "12:30"},
      {at(2021, 10, 5, 9, 59), "5.10.2021", "09:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saveDate(c.when), c.date);
    EXPECT_EQ(saveTime(c.when), c.time);
  }
}

}  // namespace
}  // namespace gloam
