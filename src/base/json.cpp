/*
 * Turns JSON text into a tree of Json values, answers lenient look-ups on that tree, and writes
 * compact JSON. Reader walks the text once by recursive descent and reports what it reads to a
 * TreeBuilder, whose Take may be called only after Read returned true. A failure travels up as
 * false, while its message stays in the Reader for Problem. JsonWriter works apart from these: its
 * methods write into one buffer and hand on a flag that says whether the next piece needs a comma.
 */
#include "base/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "base/maths.h"
#include "base/strings.h"

namespace tharn {
namespace {

// Reader recurses for each nested container, so this bounds the call stack too: the 65th container
// open at once is refused.
constexpr size_t kMaxDepth = 64;
// Look-ups that find nothing return this shared value, so a chain of two names can go on past an
// absent member.
const Json kNull;

// Builds the tree from the reader's events. Values wait on one stack until their container closes,
// so that each container is allocated once.
class TreeBuilder {
 public:
  void Null() { Add(Json::Kind::Null); }
  void Bool(bool value) { Add(Json::Kind::Bool, value); }
  void Number(double value) { Add(Json::Kind::Number, value); }
  void Text(std::string_view value) { Add(Json::Kind::Text).text.assign(value); }
  void Key(std::string_view name) { key_.assign(name); }
  // False when the nesting goes too deep.
  bool Open(Json::Kind kind) {
    // An index rather than a pointer, since values_ may move its elements as it grows.
    open_.push_back(values_.size());
    Add(kind);
    return open_.size() <= kMaxDepth;
  }
  // Everything above the container on the stack is its content. For [1, [2]] the stack holds
  // outer, 1, inner, 2; closing the inner array leaves outer, 1, inner, and closing the outer one
  // leaves it alone.
  void Close() {
    const auto container = values_.begin() + static_cast<ptrdiff_t>(open_.back());
    open_.pop_back();
    container->items.assign(std::move_iterator(container + 1), std::move_iterator(values_.end()));
    values_.erase(container + 1, values_.end());
  }

  Json Take() { return std::move(values_.front()); }

 private:
  Json& Add(Json::Kind kind, double number = 0) {
    Json& value = values_.emplace_back();
    value.kind = kind;
    value.number = number;
    // The waiting name goes to the next value added. A container takes its own name as it opens,
    // before its members' names arrive, and clearing key_ leaves array elements nameless.
    value.key = std::move(key_);
    key_.clear();
    return value;
  }

  std::vector<Json> values_;
  std::vector<size_t> open_;
  std::string key_;
};

// Strict JSON (RFC 8259) with an optional UTF-8 byte order mark, and comments when asked for.
// Numbers without a fraction or exponent are read as integers when they fit 64 bits.
class Reader {
 public:
  Reader(std::string_view text, bool allowComments, TreeBuilder& builder)
      : text_(text), comments_(allowComments), builder_(builder) {}

  bool Read() {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    if (!Value()) return false;
    SkipSpace();
    // A broken comment at the end leaves at_ on its slash, so this comparison refuses it too.
    return at_ == text_.size() || Fail("unexpected text after the value");
  }

  std::string Problem() const {
    // Too deep a nesting is the one failure that sets no message.
    if (problem_.empty()) return "JSON nested too deeply";
    const std::string_view before = text_.substr(0, std::min(at_, text_.size()));
    const size_t line = std::ranges::count(before, '\n') + 1;
    // On the first line rfind gives npos, and npos + 1 wraps to 0. Columns count bytes from 1:
    // with a line break at 3, at_ 5 is column 2.
    const size_t column = at_ - (before.rfind('\n') + 1) + 1;
    return fmt::format("{} at line {}, column {}", problem_, line, column);
  }

 private:
  bool Fail(std::string_view problem) {
    problem_ = problem;
    return false;
  }
  // The end of the text reads as -1, which no byte equals, so callers can test for a character
  // without checking bounds.
  int Peek() const { return at_ < text_.size() ? static_cast<unsigned char>(text_[at_]) : -1; }
  bool Eat(char c) {
    if (Peek() != static_cast<unsigned char>(c)) return false;
    ++at_;
    return true;
  }

  bool SkipSpace() {
    // A shortcut for when no space follows. A slash is left to the loop, since it may start a
    // comment.
    if (at_ < text_.size() && text_[at_] > ' ' && text_[at_] != '/') return true;
    while (true) {
      const int c = Peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++at_;
      } else if (c == '/' && comments_) {
        if (!SkipComment()) return false;
      } else {
        return true;
      }
    }
  }

  bool SkipComment() {
    const std::string_view rest = text_.substr(at_);
    if (rest.starts_with("//")) {
      const size_t end = rest.find_first_of("\n\r");
      // Stops on the line break, which SkipSpace then takes as space.
      at_ = end == rest.npos ? text_.size() : at_ + end;
      return true;
    }
    if (rest.starts_with("/*")) {
      // The search starts behind the opening mark, so that one asterisk cannot both open and close
      // a comment.
      const size_t end = rest.find("*/", 2);
      if (end == rest.npos) return Fail("a comment is not closed");
      at_ += end + 2;
      return true;
    }
    return Fail("a comment starts with // or /*");
  }

  bool Value() {
    if (!SkipSpace()) return false;
    switch (Peek()) {
      case '{':
        return Object();
      case '[':
        return Array();
      case '"':
        return String(view_) && (builder_.Text(view_), true);
      case 't':
        return Literal("true") && (builder_.Bool(true), true);
      case 'f':
        return Literal("false") && (builder_.Bool(false), true);
      case 'n':
        return Literal("null") && (builder_.Null(), true);
      default:
        // Also reached for bytes that start no value and at the end of the text, which Number
        // refuses.
        return Number();
    }
  }

  bool Literal(std::string_view word) {
    // Only the start is compared: of truex the x is left over, and the caller refuses it.
    if (!text_.substr(at_).starts_with(word)) return Fail("a value is expected");
    at_ += word.size();
    return true;
  }

  // An object or an array, whose `item` reads one member or element and what space leads it.
  template <class Item>
  bool Container(Json::Kind kind, char close, std::string_view expected, const Item& item) {
    ++at_;
    if (!builder_.Open(kind) || !SkipSpace()) return false;
    // An empty container is settled here. Past this point an item must follow each comma, so [1,]
    // is refused.
    if (!Eat(close)) {
      do {
        if (!item() || !SkipSpace()) return false;
      } while (Eat(','));
      if (!Eat(close)) return Fail(expected);
    }
    builder_.Close();
    return true;
  }

  bool Object() {
    return Container(Json::Kind::Object, '}', "',' or '}' is expected", [this] {
      if (!SkipSpace()) return false;
      if (Peek() != '"') return Fail("a member's name is expected");
      if (!String(view_)) return false;
      // Handed over before Value runs, because reading the value may overwrite both view_ and the
      // scratch text.
      builder_.Key(view_);
      if (!SkipSpace()) return false;
      if (!Eat(':')) return Fail("':' is expected");
      return Value();
    });
  }

  bool Array() {
    return Container(Json::Kind::Array, ']', "',' or ']' is expected", [this] { return Value(); });
  }

  bool Digits() {
    const size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start;
  }

  bool Number() {
    const size_t start = at_;
    Eat('-');
    // A leading zero stands alone: of 01 only the 0 is read, and the caller refuses the 1.
    if (!Eat('0') && !(Peek() >= '1' && Peek() <= '9' && Digits()))
      return Fail("a value is expected");
    bool isInteger = true;
    if (Eat('.')) {
      isInteger = false;
      if (!Digits()) return Fail("a digit is expected after the point");
    }
    if (Eat('e') || Eat('E')) {
      isInteger = false;
      if (!Eat('+')) Eat('-');
      if (!Digits()) return Fail("a digit is expected in the exponent");
    }
    const std::string_view token = text_.substr(start, at_ - start);
    if (isInteger && ReadInteger(token)) return true;
    // strtod reads the point of the current locale.
    scratch_.assign(token);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') std::ranges::replace(scratch_, '.', point);
    const double number = std::strtod(scratch_.c_str(), nullptr);
    // strtod gives infinity for an overflow such as 1e400.
    if (!std::isfinite(number)) return Fail("a number is too large");
    builder_.Number(number);
    return true;
  }

  // False sends the token on to strtod. 18446744073709551615 still fits the unsigned type, and one
  // more does not. Integers beyond 2^53 may be rounded on becoming a double.
  bool ReadInteger(std::string_view token) {
    const auto read = [&](auto integer) {
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), integer);
      if (error != std::errc() || end != token.data() + token.size()) return false;
      builder_.Number(static_cast<double>(integer));
      return true;
    };
    return token.front() == '-' ? read(int64_t{}) : read(uint64_t{});
  }

  static int HexDigit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Four hexadecimal digits after "\u".
  std::optional<char32_t> CodeUnit() {
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(Peek());
      if (digit < 0) return std::nullopt;
      unit = unit << 4 | static_cast<char32_t>(digit);
      ++at_;
    }
    return unit;
  }

  bool Escape(std::string& out) {
    const int c = Peek();
    ++at_;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += static_cast<char>(c);
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return Fail("an escape is not valid");
    }
    std::optional<char32_t> code = CodeUnit();
    if (code && *code >= 0xD800 && *code <= 0xDBFF) {
      const char32_t high = *code;
      // A character beyond U+FFFF is written as two escapes, a high and a low surrogate: D83D and
      // DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Either half without its partner leaves
      // no code and fails below.
      const std::optional<char32_t> low = Eat('\\') && Eat('u') ? CodeUnit() : std::nullopt;
      code = low && *low >= 0xDC00 && *low <= 0xDFFF
                 ? std::optional(0x10000 + ((high - 0xD800) << 10) + (*low - 0xDC00))
                 : std::nullopt;
    } else if (code && *code >= 0xDC00 && *code <= 0xDFFF) {
      code.reset();
    }
    if (!code) return Fail("a \\u escape is not a character");
    out += EncodeUtf8(std::u32string_view(&*code, 1));
    return true;
  }

  // One character of two to four bytes, as UTF-8 allows them.
  bool Multibyte() {
    // Past the end a byte reads as 0, which lies in none of the ranges below, so a character cut
    // short is refused.
    const auto byte = [&](size_t i) {
      return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0;
    };
    const unsigned lead = byte(0);
    const auto within = [](unsigned b, unsigned low, unsigned high) {
      return b >= low && b <= high;
    };
    size_t length = 0;
    if (within(lead, 0xC2, 0xDF)) {
      length = within(byte(1), 0x80, 0xBF) ? 2 : 0;
    } else if (within(lead, 0xE0, 0xEF)) {
      // The narrower second byte shuts out needlessly long forms after E0 and surrogates after ED.
      const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
      length = within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) ? 3 : 0;
    } else if (within(lead, 0xF0, 0xF4)) {
      // After F0 this shuts out what fits in three bytes, and after F4 what lies beyond U+10FFFF.
      const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
      length =
          within(byte(1), low, high) && within(byte(2), 0x80, 0xBF) && within(byte(3), 0x80, 0xBF)
              ? 4
              : 0;
    }
    if (length == 0) return Fail("the text is not UTF-8");
    at_ += length;
    return true;
  }

  // The text between the quotes: a view of the input itself unless an escape had to be replaced,
  // which is rare, and then a view of the scratch text.
  bool String(std::string_view& out) {
    const size_t start = ++at_;
    bool copied = false;
    size_t plain = start;  // what is not yet in the scratch text
    while (true) {
      while (at_ < text_.size()) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++at_;
      }
      const int c = Peek();
      if (c == '"') {
        if (copied) scratch_.append(text_.substr(plain, at_ - plain));
        out = copied ? std::string_view(scratch_) : text_.substr(start, at_ - start);
        ++at_;
        return true;
      }
      if (c == '\\') {
        if (!copied) scratch_.clear();
        copied = true;
        // For ab, an escaped line break and cd, the scratch text gets ab here, the line break from
        // Escape, and cd at the closing quote.
        scratch_.append(text_.substr(plain, at_ - plain));
        ++at_;
        if (!Escape(scratch_)) return false;
        plain = at_;
      } else if (c >= 0x80) {
        if (!Multibyte()) return false;
      } else {
        return Fail(c < 0 ? "a text is not closed" : "a control character must be escaped");
      }
    }
  }

  std::string_view text_;
  size_t at_ = 0;
  bool comments_;
  TreeBuilder& builder_;
  std::string scratch_;
  std::string_view view_;
  std::string problem_;
};

// to_chars writes the shortest text that reads back as the same value of its own type, so the
// float 0.1f gives 0.1 and not the longer digits of its double. At most 24 characters result,
// which the buffer holds.
template <class Number>
JsonWriter& WriteNumber(JsonWriter& out, Number value) {
  if (!std::isfinite(value)) return out.Raw("0");
  char buffer[32];
  return out.Raw({buffer, std::to_chars(buffer, std::end(buffer), value).ptr});
}

// Where char is signed, bytes from 0x80 up are negative and pass the first test; the mask finds
// them where it is unsigned.
bool NeedsCare(char c) { return c < ' ' || c == '"' || c == '\\' || (c & 0x80) != 0; }

void AppendEscaped(std::string& out, std::string_view text) {
  // Going through the decoder replaces invalid bytes, which would spoil the whole document.
  for (const char c : EncodeUtf8(DecodeUtf8(text))) {
    if (c == '"' || c == '\\') {
      out += {'\\', c};
    } else if (static_cast<unsigned char>(c) < ' ') {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
}

}  // namespace

std::optional<Json> Json::Parse(std::string_view text) {
  TreeBuilder builder;
  if (!Reader(text, false, builder).Read()) return std::nullopt;
  return builder.Take();
}

Json Json::ParseCommented(std::string_view text) {
  TreeBuilder builder;
  Reader reader(text, true, builder);
  if (!reader.Read()) throw std::runtime_error(reader.Problem());
  return builder.Take();
}

// Searches from the front, so the first of several members with one name wins. The pointer leads
// into this tree and must not outlive it.
const Json* Json::Find(std::string_view name) const {
  if (!IsObject()) return nullptr;
  for (const Json& member : items) {
    if (member.key == name) return &member;
  }
  return nullptr;
}

const Json& Json::operator[](std::string_view name) const {
  const Json* member = Find(name);
  return member ? *member : kNull;
}

// Reaches an object's members by position as well.
const Json& Json::operator[](size_t index) const {
  return index < items.size() ? items[index] : kNull;
}

std::optional<double> Json::AsNumber() const {
  if (kind == Kind::Number || kind == Kind::Bool) return number;
  return kind == Kind::Text ? ParseNumber(text) : std::nullopt;
}

float Json::Float(float fallback) const {
  // Converting a double beyond float's range is undefined, so 1e300 is first cut to the largest
  // float.
  constexpr double kLargest = std::numeric_limits<float>::max();
  return static_cast<float>(Clamp(AsNumber().value_or(fallback), -kLargest, kLargest));
}

// ToInt drops the fraction and saturates: 2.9 gives 2, and 3e9 gives 2147483647.
int Json::Int(int fallback) const { return ToInt(AsNumber().value_or(fallback)); }
bool Json::Bool(bool fallback) const { return AsNumber().value_or(fallback) != 0; }

// Null, arrays and objects give the fallback; an empty text is still a text and is returned as
// such.
std::string Json::Text(std::string_view fallback) const {
  switch (kind) {
    case Kind::Text:
      return text;
    case Kind::Number:
      return fmt::format("{}", number);
    case Kind::Bool:
      return number != 0 ? "true" : "false";
    default:
      return std::string(fallback);
  }
}

// The name goes out like any text, with the comma it may need. The flag is then cleared before the
// colon and left clear after it, so that neither the colon nor the member's value gets a comma.
JsonWriter& JsonWriter::Key(std::string_view name) {
  Value(name);
  needsComma_ = false;
  char* at = Start(1);
  *at = ':';
  return End(at + 1, false);
}

JsonWriter& JsonWriter::Value(std::string_view text) {
  // Declared outside the branch because text may point into it until the copy is done.
  std::string escaped;
  if (std::any_of(text.begin(), text.end(), NeedsCare)) {
    AppendEscaped(escaped, text);
    text = escaped;
  }
  char* at = Start(text.size() + 2);
  *at = '"';
  at = Copy(at + 1, text);
  *at = '"';
  return End(at + 1, true);
}

JsonWriter& JsonWriter::Value(int64_t value) {
  // The length of -9223372036854775808. The digits are written straight into the buffer, so room
  // for the longest is made first, and End counts only those written.
  constexpr size_t kMostCharacters = 20;
  char* at = Start(kMostCharacters);
  return End(std::to_chars(at, at + kMostCharacters, value).ptr, true);
}

JsonWriter& JsonWriter::Value(float value) { return WriteNumber(*this, value); }
JsonWriter& JsonWriter::Value(double value) { return WriteNumber(*this, value); }

// At least doubling keeps reallocations few when many small pieces are written. The buffer may
// move, so a pointer from an earlier Start no longer holds.
void JsonWriter::Grow(size_t bytes) { out_.resize(std::max(2 * out_.size(), used_ + bytes)); }

// No comma may precede the bracket, even after a value; but the closed container is itself a
// value, so one goes before whatever follows it.
JsonWriter& JsonWriter::Close(char bracket) {
  needsComma_ = false;
  char* at = Start(1);
  *at = bracket;
  return End(at + 1, true);
}

}  // namespace tharn
