/*
 * Reads manifest values lazily: a Node is a pointer into a parsed document together with a scope
 * of parameters and a time, and it works out parameters and keyframes only when it is read.
 * Children made by Child inherit the scope and time, while With, CalledFrom and AtTime return
 * changed copies and leave the original alone. Text fills in braces first, and Number, Colour and
 * Ramp parse what it returns. A missing value stays a usable node that remembers its key, so the
 * error comes at the read and can name it.
 */
#include "bake/node.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "bake/cache.h"
#include "base/json.h"

namespace tharn::bake {
namespace {

// The value of keys that are sorted by their place, blended between the two around `place`.
template <class Value>
Value Between(const std::vector<std::pair<float, Value>>& keys, float place) {
  // Places outside the keys take the first or last value. There must be at least one key, which
  // both callers check. Two keys at the same place make a jump: up to it the first counts, beyond
  // it the second, and the division never meets that pair.
  if (place <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (place > keys[i].first) continue;
    const float share = (place - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
    return keys[i - 1].second * (1 - share) + keys[i].second * share;
  }
  return keys.back().second;
}

float EvenPlace(size_t index, size_t count) {
  return count > 1 ? float(index) / (count - 1) : 0;
}

float ParseNumber(const std::string& text) {
  char* end = nullptr;
  const float number = std::strtof(text.c_str(), &end);
  // The end pointer must have reached the end of the text, so "3px" is refused. An empty text
  // would pass that test, hence the check of its own.
  if (text.empty() || *end != '\0') throw std::runtime_error(fmt::format("\"{}\" is no number", text));
  return number;
}

float Keyframes(const std::string& text, float time) {
  std::vector<std::string> words;
  std::istringstream in(text.substr(1));
  for (std::string word; in >> word;) {
    if (word == "in") {
      // Easing words bend the time in the order they are written and are not counted as keys. Here
      // 0.5 becomes 0.25.
      time *= time;
    } else if (word == "out") {
      // Without the limit, a time above 1 would raise a negative number to a fractional power and
      // give NaN. A time of 0.2 becomes about 0.43.
      time = 1 - std::pow(1 - std::min(time, 1.0f), 2.5f);
    } else {
      words.push_back(word);
    }
  }
  if (words.empty()) throw std::runtime_error(fmt::format("\"{}\" has no keyframes", text));
  std::vector<std::pair<float, float>> keys;
  for (const std::string& word : words) {
    const size_t colon = word.find(':');
    // A key without a place gets the one its index has among all the words: "~0 .2:1 0" puts its
    // keys at 0, 0.2 and 1, so time 0.6 gives 0.5. With no colon, npos + 1 wraps to 0 and the
    // whole word is the value.
    keys.emplace_back(colon == word.npos ? EvenPlace(keys.size(), words.size()) : ParseNumber(word.substr(0, colon)),
                      ParseNumber(word.substr(colon + 1)));
  }
  return Between(keys, time);
}

Pixel ParseColour(const std::string& text) {
  const size_t digits = text.size() - 1;
  // An empty text makes the digit count wrap round, but it fails the test for '#' first.
  if (!text.starts_with('#') || text.find_first_not_of("0123456789abcdefABCDEF", 1) != text.npos ||
      (digits != 3 && digits != 4 && digits != 6 && digits != 8)) {
    throw std::runtime_error(fmt::format("\"{}\" is no colour", text));
  }
  const size_t width = digits < 6 ? 1 : 2;
  const auto channel = [&](size_t index) {
    if (index * width >= digits) return 1.0f;
    return std::stoi(text.substr(1 + index * width, width), nullptr, 16) / (width == 1 ? 15.0f : 255.0f);
  };
  // A channel that is not written counts as 1, so alpha may be left out. The product
  // premultiplies: "#ff000080" gives about 0.5 for both red and alpha.
  return Pixel{channel(0), channel(1), channel(2), 1} * channel(3);
}

}  // namespace

// The parameters that a node can see, as a chain of immutable links that nodes share. The
// innermost link is searched first.
struct Node::Scope {
  Parameters parameters;
  std::shared_ptr<const Scope> outer;
  // An argument is read where it was written, and only then where it is used.
  std::shared_ptr<const Scope> user;

  const Node* Find(std::string_view name) const {
    for (auto it = parameters.rbegin(); it != parameters.rend(); ++it) {
      // Backwards, so that the last of two equal names wins. An argument without a value is passed
      // over, which lets a default further out show through.
      if (it->first == name && it->second) return &it->second;
    }
    const Node* found = outer ? outer->Find(name) : nullptr;
    return found == nullptr && user ? user->Find(name) : found;
  }
};

Node Node::Load(const std::filesystem::path& file) {
  const std::string text = Slurp(file);
  try {
    return Parse(text);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
  }
}

Node Node::Parse(std::string_view json) {
  Node node;
  node.value_ = std::make_shared<Json>(Json::ParseCommented(json));
  return node;
}

Node Node::Of(float number) {
  Node node;
  node.value_ = std::make_shared<Json>(Json{.kind = Json::Kind::Number, .number = number});
  return node;
}

Node Node::Of(std::string text) {
  Node node;
  node.value_ = std::make_shared<Json>(Json{.kind = Json::Kind::Text, .text = std::move(text)});
  return node;
}

Node::operator bool() const { return value_ && !value_->IsNull(); }
bool Node::IsList() const { return value_ && value_->IsArray(); }
bool Node::IsObject() const { return value_ && value_->IsObject(); }
bool Node::IsText() const { return value_ && value_->kind == Json::Kind::Text; }

Node Node::Child(const Json* value, std::string_view key) const {
  // The parameter replaces the node completely, so it can be a list or an object as well as a
  // text.
  if (value != nullptr && value->text.starts_with('$')) return Parameter(std::string_view(value->text).substr(1));
  Node child;
  child.key_ = key;
  child.time_ = time_;
  if (value == nullptr) return child;
  // Points at the nested value but shares ownership of the whole document, so a child may outlive
  // the node it came from.
  child.value_ = {value_, value};
  child.scope_ = scope_;
  return child;
}

Node Node::Parameter(std::string_view name) const {
  const Node* found = scope_ ? scope_->Find(name) : nullptr;
  // The argument keeps its own scope but takes the time of the place that reads it. An unknown
  // name gives a missing node that carries the parameter's name for the error.
  return found != nullptr ? found->CalledFrom(*this) : Child(nullptr, name);
}

Node Node::operator[](std::string_view key) const {
  return Child(IsObject() ? value_->Find(key) : nullptr, key);
}

Node Node::Item(size_t index) const {
  return Child(IsList() && index < value_->size() ? &value_->items[index] : nullptr, key_);
}

std::vector<Node> Node::Items() const {
  std::vector<Node> items;
  // A missing list counts as empty, unlike a missing number or text, which throws.
  if (!*this) return items;
  if (!IsList()) Refuse("a list");
  for (const Json& item : *value_) items.push_back(Child(&item, key_));
  return items;
}

Node::Parameters Node::Members() const {
  Parameters members;
  if (!*this) return members;
  if (!IsObject()) Refuse("an object");
  for (const Json& member : *value_) members.emplace_back(member.key, Child(&member, member.key));
  return members;
}

void Node::Refuse(std::string_view wanted) const {
  throw std::runtime_error(*this ? fmt::format("\"{}\" must be {}", key_, wanted)
                                 : fmt::format("\"{}\" is missing", key_));
}

float Node::Number() const {
  // Text() runs first, so braces inside keyframes are filled in before the keys are parsed.
  if (IsText()) return value_->text.starts_with('~') ? Keyframes(Text(), time_) : ParseNumber(Text());
  if (!*this || value_->kind != Json::Kind::Number) Refuse("a number");
  return float(value_->number);
}

// The small addition saves whole numbers that blending left a little short: 2.9999 gives 3, while
// 2.5 still gives 2.
int Node::Whole() const { return int(std::floor(Number() + 0.001f)); }

bool Node::Flag(bool fallback) const { return *this ? value_->Bool() : fallback; }

std::string Node::Text() const {
  if (!*this || IsList() || IsObject()) Refuse("a text");
  if (!IsText()) return fmt::format("{}", value_->number);
  std::string text;
  std::string_view rest = value_->text;
  for (size_t open = rest.find('{'); open != rest.npos; open = rest.find('{')) {
    const size_t close = rest.find('}', open);
    if (close == rest.npos) Refuse("a text whose braces close");
    const std::string name(rest.substr(open + 1, close - open - 1));
    const std::string value = name.starts_with('~') ? name : Parameter(name).Text();
    text += rest.substr(0, open);
    // Keyframes inside a text become their value at this node's time, whether they stand in the
    // braces or come from a parameter: "a {~0 90}" reads "a 45.000" at time 0.5.
    text += value.starts_with('~') ? fmt::format("{:.3f}", Keyframes(value, time_)) : value;
    rest.remove_prefix(close + 1);
  }
  return text += rest;
}

Vec2 Node::Pair() const {
  return IsList() ? Vec2{Item(0).Number(), Item(1).Number()} : Vec2{1, 1} * Number();
}

Pixel Node::Colour() const { return ParseColour(Text()); }

Node Node::With(Parameters parameters) const {
  Node node = *this;
  node.scope_ = std::make_shared<Scope>(Scope{.parameters = std::move(parameters), .outer = scope_});
  return node;
}

Node Node::CalledFrom(const Node& caller) const {
  Node node = AtTime(caller.time_);
  // The node's own scope comes first and the caller's fills the gaps. Without one of its own, the
  // node simply takes the caller's.
  node.scope_ = scope_ ? std::make_shared<Scope>(Scope{.outer = scope_, .user = caller.scope_}) : caller.scope_;
  return node;
}

Node Node::AtTime(float time) const {
  Node node = *this;
  node.time_ = time;
  return node;
}

Ramp::Ramp(const Node& stops) {
  const std::vector<Node> items = stops.Items();
  if (items.empty()) throw std::runtime_error("a ramp needs colours");
  for (const Node& item : items) {
    const std::string text = item.Text();
    const size_t blank = text.find(' ');
    // Stops are read once, at the node's time, and must be written in rising order for Between.
    // ["#000", "0.3 #f80", "#fff"] lie at 0, 0.3 and 1.
    stops_.emplace_back(blank == text.npos ? EvenPlace(stops_.size(), items.size()) : ParseNumber(text.substr(0, blank)),
                        ParseColour(text.substr(blank + 1)));
  }
}

Pixel Ramp::At(float share) const { return Between(stops_, share); }

}  // namespace tharn::bake
