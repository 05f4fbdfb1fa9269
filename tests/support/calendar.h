#pragma once
// A local calendar time for tests that date saves.
#include <ctime>

namespace gloam::test {

inline std::tm calendarTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  return t;
}

}  // namespace gloam::test
