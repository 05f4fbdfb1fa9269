/*
 * Holds a local date and time as one count of seconds from the start of year 1 and converts it to
 * and from calendar fields and text. parse moves a Scanner through a date, a time or both:
 * readDate only splits the numbers and leaves the calendar check to parse, while readTime checks
 * its own ranges. format walks its pattern run by run, and now prefers the time fixed for tests
 * over the system clock.
 */
#include "game/world/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace gloam {

namespace {

using namespace std::chrono;

constexpr std::int64_t kDay = 86400;
const sys_days kEpoch{year{1} / January / 1};

std::optional<LocalDateTime>& fixedNow() {
  static std::optional<LocalDateTime> fixed;
  return fixed;
}

// The division drops the time of day: 86405 seconds is one whole day, so 2 January of year 1. It
// rounds toward zero and so relies on a count that is not negative.
year_month_day civil(const LocalDateTime& t) { return year_month_day{kEpoch + days{t.seconds / kDay}}; }

// Reads the parser's pieces one at a time; every reader leaves the position alone on failure.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  void skipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool accept(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // One to maxDigits decimal digits.
  std::optional<int> number(std::size_t maxDigits) {
    std::size_t end = pos_;
    int value = 0;
    while (end < text_.size() && end - pos_ < maxDigits && text_[end] >= '0' && text_[end] <= '9')
      value = value * 10 + (text_[end++] - '0');
    // A run of digits longer than the limit fails as a whole instead of being split: with a limit
    // of 2, "123" gives nothing, not 12.
    if (end == pos_ || (end < text_.size() && text_[end] >= '0' && text_[end] <= '9')) return std::nullopt;
    pos_ = end;
    return value;
  }
  // "AM" or "PM" in any case: 0 for the morning, 12 for the afternoon.
  std::optional<int> meridiem() {
    // The length test must come first, since the next character is read right after it.
    if (text_.size() - pos_ < 2 || (text_[pos_ + 1] != 'M' && text_[pos_ + 1] != 'm')) return std::nullopt;
    const char c = text_[pos_];
    if (c != 'A' && c != 'a' && c != 'P' && c != 'p') return std::nullopt;
    pos_ += 2;
    return (c == 'P' || c == 'p') ? 12 : 0;
  }
  // What follows the first number: the separator that tells a date from a time.
  char peekAfterNumber() const {
    std::size_t p = pos_;
    while (p < text_.size() && text_[p] >= '0' && text_[p] <= '9') ++p;
    return p < text_.size() ? text_[p] : '\0';
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::optional<year_month_day> readDate(Scanner& s) {
  std::optional<int> a, b, c;
  // A dash means year-month-day, anything else month/day/year: "2024-03-05" and "3/5/2024" are
  // both 5 March 2024.
  if (s.peekAfterNumber() == '-') {
    if (!(a = s.number(4)) || !s.accept('-') || !(b = s.number(2)) || !s.accept('-') || !(c = s.number(2)))
      return std::nullopt;
    return year{*a} / month{static_cast<unsigned>(*b)} / day{static_cast<unsigned>(*c)};
  }
  if (!(a = s.number(2)) || !s.accept('/') || !(b = s.number(2)) || !s.accept('/') || !(c = s.number(4)))
    return std::nullopt;
  return year{*c} / month{static_cast<unsigned>(*a)} / day{static_cast<unsigned>(*b)};
}

// Seconds of the day, or nullopt for a time that does not exist.
std::optional<std::int64_t> readTime(Scanner& s) {
  std::optional<int> h, m, sec = 0;
  if (!(h = s.number(2)) || !s.accept(':') || !(m = s.number(2))) return std::nullopt;
  // Seconds may be left out and then count as 0, but a second colon must be followed by a number.
  if (s.accept(':') && !(sec = s.number(2))) return std::nullopt;
  s.skipSpaces();
  // With a marker the hour must be 1 to 12, so "15:00 PM" is refused. Taking it modulo 12 first
  // makes 12 AM hour 0, 12 PM hour 12 and 3 PM hour 15.
  if (std::optional<int> half = s.meridiem()) {
    if (*h < 1 || *h > 12) return std::nullopt;
    *h = *h % 12 + *half;
  }
  if (*h > 23 || *m > 59 || *sec > 59) return std::nullopt;
  return *h * 3600 + *m * 60 + *sec;
}

void appendNumber(std::string& out, int value, int digits) {
  char buffer[16];
  const int n = std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
  out.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

LocalDateTime LocalDateTime::fromCivil(int y, int mo, int d, int h, int mi, int s) {
  const sys_days date{std::chrono::year{y} / std::chrono::month{static_cast<unsigned>(mo)} /
                      std::chrono::day{static_cast<unsigned>(d)}};
  // 2 January of year 1 at 01:00:00 gives 1 * 86400 + 3600 = 90000. The fields are not
  // range-checked here, so callers must pass a real date and time.
  return {(date - kEpoch).count() * kDay + h * 3600 + mi * 60 + s};
}

LocalDateTime LocalDateTime::now() {
  if (fixedNow()) return *fixedNow();
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The C library counts years from 1900 and months from 0, and may report second 60 for a leap
  // second, which is held at 59.
  return fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                   std::min(local.tm_sec, 59));
}

void LocalDateTime::setNowForTesting(std::optional<LocalDateTime> fixed) { fixedNow() = fixed; }

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text, LocalDateTime today) {
  Scanner s(text);
  s.skipSpaces();
  // Midnight of the given day, used when the text has only a time: "8:30" means 8:30 on that day.
  std::int64_t dayStart = today.seconds - today.secondOfDay();
  const char separator = s.peekAfterNumber();
  if (separator == '-' || separator == '/') {
    const std::optional<year_month_day> date = readDate(s);
    // ok() must be tested before the conversion to days, which would otherwise carry 30 February
    // over into March.
    if (!date || !date->ok() || date->year() < std::chrono::year{1} || date->year() > std::chrono::year{9999})
      return std::nullopt;
    dayStart = (sys_days{*date} - kEpoch).count() * kDay;
    s.skipSpaces();
    if (!s.accept('T')) s.skipSpaces();
    // A date with nothing after it means midnight.
    if (s.atEnd()) return LocalDateTime{dayStart};
  }
  const std::optional<std::int64_t> time = readTime(s);
  s.skipSpaces();
  if (!time || !s.atEnd()) return std::nullopt;
  return LocalDateTime{dayStart + *time};
}

int LocalDateTime::year() const { return static_cast<int>(civil(*this).year()); }
int LocalDateTime::month() const { return static_cast<int>(static_cast<unsigned>(civil(*this).month())); }
int LocalDateTime::day() const { return static_cast<int>(static_cast<unsigned>(civil(*this).day())); }

void LocalDateTime::format(std::string_view pattern, std::string& out) const {
  out.clear();
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // A backslash copies the next character as it is; one at the very end of the pattern falls
    // through and is written itself.
    if (c == '\\' && i + 1 < pattern.size()) {
      out += pattern[i + 1];
      i += 2;
      continue;
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = pattern.find(c, i + 1);
      // An unclosed quote takes the rest of the pattern as literal text, and the step past its end
      // then finishes the loop.
      const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
      out.append(pattern.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // A run of one letter forms a single field: on the 5th, "d" writes 5 and "dd" writes 05.
    // Longer runs count as two, except for the year.
    const int digits = run >= 2 ? 2 : 1;
    switch (c) {
      // One or two letters give the year within its century, three or more the full year padded to
      // the run's length: 2024 is 24 for "yy" and 2024 for "yyyy".
      case 'y': appendNumber(out, run >= 3 ? year() : year() % 100, run >= 3 ? static_cast<int>(run) : digits); break;
      case 'M': appendNumber(out, month(), digits); break;
      case 'd': appendNumber(out, day(), digits); break;
      case 'H': appendNumber(out, hour(), digits); break;
      // Maps hours 0 to 23 onto a 12-hour clock without a zero: 0 and 12 give 12, and 13 gives 1.
      case 'h': appendNumber(out, (hour() + 11) % 12 + 1, digits); break;
      case 'm': appendNumber(out, minute(), digits); break;
      case 's': appendNumber(out, second(), digits); break;
      case 't': out.append(std::string_view(hour() < 12 ? "AM" : "PM").substr(0, run >= 2 ? 2 : 1)); break;
      default: out.append(run, c); break;
    }
    i += run;
  }
}

}  // namespace gloam
