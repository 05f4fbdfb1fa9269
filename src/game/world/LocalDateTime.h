#pragma once
// Dates and times to the second as the device's clock gives them, with the parser and the custom
// format patterns ("HH :mm", "yyyy-MM-dd h:mm tt") that clock displays in the levels use.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gloam {

struct LocalDateTime {
  // Seconds since midnight of 1 January of the year 1: 0 is the lowest value.
  std::int64_t seconds = 0;

  static LocalDateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // The device's local date and time, or the one tests set through setNowForTesting.
  static LocalDateTime now();
  // Replaces the device's clock (std::nullopt returns to it), so that displays can be checked.
  static void setNowForTesting(std::optional<LocalDateTime> fixed);

  // Accepts "yyyy-MM-dd", "M/d/yyyy", either followed by a time, or a time alone ("H:mm",
  // "H:mm:ss", with "AM"/"PM"), which falls on the date of today; nullopt for anything else.
  static std::optional<LocalDateTime> parse(std::string_view text, LocalDateTime today);
  // Writes the value by a custom pattern: yyyy yy MM M dd d HH H hh h mm m ss s tt t, quoted
  // literals and backslash escapes; other characters stand for themselves.
  void format(std::string_view pattern, std::string& out) const;

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(secondOfDay() / 3600); }
  int minute() const { return static_cast<int>(secondOfDay() / 60 % 60); }
  int second() const { return static_cast<int>(secondOfDay() % 60); }
  std::int64_t secondOfDay() const { return seconds % 86400; }
  LocalDateTime addSeconds(std::int64_t s) const { return {seconds + s}; }

  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

}  // namespace gloam
