#include "runtime/core/json_path.h"

#include <cctype>
#include <charconv>
#include <iterator>

namespace gloam {
namespace {

// Counts the characters the parser has taken, so each event knows where it stands.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;
  const char* at;
  // Points at a counter outside the iterator, because the parser works on its own copies and
  // Locator has to see the same count.
  std::size_t* taken;
  reference operator*() const { return *at; }
  CountingIterator& operator++() {
    ++at;
    ++*taken;
    return *this;
  }
  bool operator==(const CountingIterator& o) const { return at == o.at; }
  bool operator!=(const CountingIterator& o) const { return at != o.at; }
};

// Walks the document's events keeping the path of the value being read, and stops at the target.
class Locator : public nlohmann::json_sax<nlohmann::json> {
 public:
  Locator(const std::string& text, const std::vector<JsonStep>& target, const std::size_t& taken)
      : text_(text), target_(target), taken_(taken) {}
  std::size_t found = std::string::npos;

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  bool number_integer(number_integer_t) override { return scalar(); }
  bool number_unsigned(number_unsigned_t) override { return scalar(); }
  bool number_float(number_float_t, const string_t&) override { return scalar(); }
  bool string(string_t&) override { return scalar(); }
  bool binary(binary_t&) override { return scalar(); }
  bool start_object(std::size_t) override { return open(false); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    frames_.back().key = k;
    // A member is shown at its key: the path's last step names it.
    if (atTarget(true)) {
      found = tokenStart();
      return false;
    }
    lastEnd_ = taken_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct Frame {
    bool array;
    std::size_t next = 0;
    std::string key;
  };
  // The value now starting sits at the path of the open frames (with the member's key set).
  bool atTarget(bool onKey) const {
    if (frames_.size() != target_.size()) return false;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
      const JsonStep& s = target_[i];
      const Frame& f = frames_[i];
      if (s.isIndex != f.array || (s.isIndex ? s.index != f.next : s.key != f.key)) return false;
    }
    return onKey ? !target_.back().isIndex : target_.empty() || target_.back().isIndex;
  }
  // The parser reports a value once it has read it (a number with the character after it), so
  // the value begins at the first character after the previous report that is neither space nor
  // the comma or colon before it.
  std::size_t tokenStart() const {
    std::size_t i = lastEnd_;
    while (i < text_.size() && (std::isspace(static_cast<unsigned char>(text_[i])) || text_[i] == ',' || text_[i] == ':')) ++i;
    return i;
  }
  bool scalar() {
    if (atTarget(false)) {
      found = tokenStart();
      return false;
    }
    advance();
    lastEnd_ = taken_;
    return true;
  }
  bool open(bool array) {
    if (atTarget(false)) {
      found = tokenStart();
      return false;
    }
    frames_.push_back({array, 0, {}});
    lastEnd_ = taken_;
    return true;
  }
  bool close() {
    frames_.pop_back();
    advance();
    lastEnd_ = taken_;
    return true;
  }
  void advance() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
  }
  const std::string& text_;
  const std::vector<JsonStep>& target_;
  const std::size_t& taken_;
  std::size_t lastEnd_ = 0;
  std::vector<Frame> frames_;
};

}  // namespace

std::vector<JsonStep> parseJsonPath(std::string_view path) {
  std::vector<JsonStep> steps;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const std::size_t end = path.find(']', i);
      std::size_t index = 0;
      const std::string_view digits = end == std::string_view::npos ? std::string_view{} : path.substr(i + 1, end - i - 1);
      const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      // A key of the content may itself look like "[x]"; the place then stays at the step before.
      if (digits.empty() || error != std::errc() || stop != digits.data() + digits.size()) break;
      steps.push_back({true, {}, index});
      i = end + 1;
      continue;
    }
    const std::size_t end = path.find_first_of(".[", i);
    steps.push_back({false, std::string(path.substr(i, end - i)), 0});
    i = end == std::string_view::npos ? path.size() : end;
  }
  return steps;
}

TextPlace locateJsonPath(const std::string& text, const std::vector<JsonStep>& path) {
  std::size_t taken = 0;
  Locator locator(text, path, taken);
  const CountingIterator first{text.data(), &taken}, last{text.data() + text.size(), &taken};
  nlohmann::json::sax_parse(first, last, &locator);
  if (locator.found == std::string::npos) return {};
  TextPlace place{1, 1};
  for (std::size_t i = 0; i < locator.found && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

}  // namespace gloam
