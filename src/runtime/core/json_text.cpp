/*
 * Parses by feeding the library's event parser into a builder that returns false at the first
 * fault, which stops the parse. The boolean overload turns the builder's state into an offset and
 * a message; the throwing overload calls it and converts that offset to a line and column. Depth
 * is counted twice, once by the builder and once by a plain scan of the text, and both use the
 * same limit.
 */
#include "runtime/core/json_text.h"

#include "runtime/core/content_error.h"

namespace gloam {
namespace {

using nlohmann::json;

// The library's own document builder, with the fault kept instead of thrown and a cap on depth.
class CheckedBuilder : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit CheckedBuilder(json& result) : json_sax_dom_parser(result, false) {}

  bool start_object(std::size_t n) { return deeper() && json_sax_dom_parser::start_object(n); }
  bool start_array(std::size_t n) { return deeper() && json_sax_dom_parser::start_array(n); }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }
  // A template because the library reports syntax errors and out-of-range numbers with different
  // exception types.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& e) {
    fault_ = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ...": the
    // place is given separately, so only the fault itself stays.
    if (std::size_t id = fault_.find("] "); id != std::string::npos) fault_.erase(0, id + 2);
    // Other messages, such as a number overflow, carry no such place and stay whole.
    if (fault_.rfind("parse error", 0) == 0)
      if (std::size_t colon = fault_.find(": "); colon != std::string::npos) fault_.erase(0, colon + 2);
    position_ = position;
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& fault() const { return fault_; }
  std::size_t position() const { return position_; }

 private:
  // The bracket that opens level 1025 ends the parse. The parser doesn't call parse_error for a
  // refused event, so position_ stays 0 in that case.
  bool deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }
  std::size_t depth_ = 0;
  bool tooDeep_ = false;
  std::string fault_;
  std::size_t position_ = 0;
};

}  // namespace

std::size_t jsonTooDeepAt(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonDepth) return i + 1;
    } else if ((c == '}' || c == ']') && depth > 0) {
      // An unmatched closing bracket must not wrap the unsigned depth.
      --depth;
    }
  }
  return 0;
}

TextPlace textPlaceAt(std::string_view text, std::size_t offset) {
  TextPlace place{1, 1};
  for (std::size_t i = 0; i + 1 < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

std::string textPlace(std::string_view text, std::size_t offset) {
  const TextPlace place = textPlaceAt(text, offset);
  return "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
}

bool parseJsonText(const std::string& text, json& out, JsonFault& fault) {
  CheckedBuilder builder(out);
  // The last argument makes anything but whitespace after the document a fault.
  if (json::sax_parse(text, &builder, json::input_format_t::json, true)) return true;
  if (builder.tooDeep())
    fault = {jsonTooDeepAt(text), "invalid JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  else
    fault = {builder.position(), "invalid JSON: " + builder.fault()};
  return false;
}

json parseJsonText(const std::string& text, const std::string& file) {
  json result;
  JsonFault fault;
  if (!parseJsonText(text, result, fault)) throw ContentError(file, textPlace(text, fault.offset), fault.fault);
  return result;
}

}  // namespace gloam
