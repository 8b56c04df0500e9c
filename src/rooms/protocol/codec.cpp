/*
 * Turns requests and notices into bytes and back with two mirrored classes, so a change to one Put
 * needs the same change in the matching Get. Writer appends fields to a buffer the caller owns and
 * only notes a breach of the limits, which Finish answers by emptying the buffer. Reader eats a
 * packet from the front, and its first fault empties what is left. Decode runs one Reader over the
 * whole packet and keeps all of its messages or none.
 */
#include "rooms/protocol/codec.h"

#include <bit>
#include <cmath>
#include <concepts>

namespace tharn::rooms {
namespace {

// The smallest message is one byte and decodes to a couple of hundred, so a packet's length alone
// is a weak bound.
constexpr size_t kMaxMessagesPerPacket = 32 * 1024;

// Both flags share a byte with the teleport count, so kTeleportCycle has to divide 0x40: the count
// then stays below the flags, and the reader's modulo strips them.
constexpr uint8_t kHasPosition = 0x80;
constexpr uint8_t kHasRecord = 0x40;

template <class Float>
using BitsOf = std::conditional_t<sizeof(Float) == 4, uint32_t, uint64_t>;

template <class T>
constexpr size_t kMaxLength = std::same_as<T, Value> ? kMaxValues : kMaxListLength;

// Integers are zigzag varints and floats little-endian. A bare string field is a name, and bounded
// like one.
class Writer {
 public:
  // Writes over what `bytes` held, keeping its capacity.
  explicit Writer(Bytes& bytes) : bytes_(bytes) {
    bytes_.clear();
    bytes_.reserve(64);
  }

  void operator()(const auto&... fields) { (Put(fields), ...); }

  size_t Size() const { return bytes_.size(); }
  // The size is judged only here, once all is written. The span points into the caller's buffer
  // and lasts until that is next changed.
  ByteSpan Finish() && {
    if (!ok_ || bytes_.size() > kMaxMessageBytes) bytes_.clear();
    return bytes_;
  }

 private:
  // Seven bits a byte, lowest first, the top bit meaning that more follow: 300 becomes 0xac 0x02.
  void PutVarint(uint32_t number) {
    for (; number >= 0x80; number >>= 7) bytes_.push_back(static_cast<uint8_t>(number | 0x80));
    bytes_.push_back(static_cast<uint8_t>(number));
  }
  // A length over the limit does not stop the writing; ok_ stays false from then on, and Finish
  // discards the lot.
  void PutLength(size_t length, size_t limit) {
    ok_ &= length <= limit;
    PutVarint(static_cast<uint32_t>(length));
  }
  void PutText(const std::string& text, size_t limit) {
    PutLength(text.size(), limit);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  void Put(uint8_t byte) { bytes_.push_back(byte); }
  void Put(bool flag) { bytes_.push_back(flag); }
  void Put(Target target) { bytes_.push_back(static_cast<uint8_t>(target)); }
  void Put(JoinError error) { Put(static_cast<int>(error)); }
  // Folds the sign into the lowest bit, so that small negative numbers stay short too: 0, -1, 1,
  // -2 become 0, 1, 2, 3.
  void Put(int number) {
    PutVarint(static_cast<uint32_t>(number) << 1 ^ static_cast<uint32_t>(number >> 31));
  }
  void Put(const std::string& name) { PutText(name, kMaxNameBytes); }
  void Put(Vec2 point) { (*this)(point.x, point.y); }
  void Put(Vec3 point) { (*this)(point.x, point.y, point.z); }
  void Put(const RoomPlayer& player) {
    (*this)(player.actor, player.userId, player.nickname, player.properties);
  }

  template <std::floating_point Float>
  void Put(Float number) {
    ok_ &= std::isfinite(number);
    const auto bits = std::bit_cast<BitsOf<Float>>(number);
    // Lowest byte first whatever the machine's order: 1.0f, 0x3f800000, goes out as 00 00 80 3f.
    for (size_t i = 0; i < sizeof bits; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> 8 * i));
  }

  template <class... Alternatives>
  void Put(const std::variant<Alternatives...>& choice) {
    // The index of the alternative leads, so reordering a variant's alternatives changes the
    // format.
    Put(static_cast<uint8_t>(choice.index()));
    std::visit([this](const auto& chosen) { this->PutChosen(chosen); }, choice);
  }
  void PutChosen(const std::string& text) { PutText(text, kMaxMessageBytes); }
  void PutChosen(const auto& chosen) { Put(chosen); }

  template <class T>
  void Put(const std::vector<T>& list) {
    PutLength(list.size(), kMaxLength<T>);
    for (const T& item : list) Put(item);
  }

  void Put(const Properties& properties) {
    ok_ &= WithinLimits(properties);
    PutLength(properties.size(), kMaxProperties);
    for (const auto& [key, value] : properties) (*this)(key, value);
  }

  // The id is the step from the one before, which is mostly a single byte.
  void Put(const ViewState& state) {
    // Subtracted unsigned, as a signed difference could overflow; the reader's addition wraps back
    // the same way. Ids 1000 and 1001 give steps 1000 and 1, two bytes and one.
    Put(static_cast<int>(static_cast<uint32_t>(state.view) - static_cast<uint32_t>(lastView_)));
    lastView_ = state.view;
    Put(static_cast<uint8_t>((state.position ? kHasPosition : 0) |
                             (state.record.empty() ? 0 : kHasRecord) |
                             state.teleports % kTeleportCycle));
    if (state.position) Put(*state.position);
    if (!state.record.empty()) Put(state.record);
  }

  template <class Message>
    requires requires(Message message, Writer& io) { message.Fields(io); }
  void Put(const Message& message) {
    // Each message counts its view ids from 0 again, as the reader does, so none depends on the
    // one before it in a packet.
    lastView_ = 0;
    const_cast<Message&>(message).Fields(
        *this);  // One field list serves both directions; writing changes nothing.
  }

  Bytes& bytes_;
  ViewId lastView_ = 0;
  bool ok_ = true;
};

// After the first fault every read gives zeroes, so only the end result needs checking.
class Reader {
 public:
  explicit Reader(ByteSpan bytes) : rest_(bytes) {}

  void operator()(auto&... fields) { (Get(fields), ...); }

  bool Ok() const { return ok_; }
  size_t Remaining() const { return rest_.size(); }

 private:
  // Emptying the rest is what makes a fault last: a later read of a byte or more then fails in
  // Take.
  void Require(bool condition) {
    if (condition) return;
    ok_ = false;
    rest_ = {};
  }
  ByteSpan Take(size_t count) {
    Require(count <= rest_.size());
    if (!ok_) return {};
    const ByteSpan taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }
  uint8_t GetByte(uint8_t highest = 0xff) {
    const ByteSpan byte = Take(1);
    Require(byte.empty() || byte[0] <= highest);
    return ok_ ? byte[0] : 0;
  }
  uint32_t GetVarint() {
    uint32_t number = 0;
    // Four bytes yield 28 bits, so the fifth may add only four, and a value above 0x0f there is
    // refused. After a fault GetByte gives 0, which ends the loop at once.
    for (int shift = 0; shift < 28; shift += 7) {
      const uint8_t byte = GetByte();
      number |= static_cast<uint32_t>(byte & 0x7f) << shift;
      if (byte < 0x80) return number;
    }
    return number | static_cast<uint32_t>(GetByte(0x0f)) << 28;
  }
  size_t GetLength(size_t limit) {
    const size_t length = GetVarint();
    // Also measured against the bytes left, though a list counts elements: a few bytes that claim
    // a huge list then fail here, before the caller resizes for it.
    Require(length <= limit && length <= rest_.size());
    return ok_ ? length : 0;
  }
  void GetText(std::string& text, size_t limit) {
    const ByteSpan bytes = Take(GetLength(limit));
    text.assign(bytes.begin(), bytes.end());
  }

  void Get(bool& flag) { flag = GetByte(1) != 0; }
  void Get(Target& target) {
    target = Target{GetByte(static_cast<uint8_t>(Target::AllViaServerBuffered))};
  }
  void Get(std::string& name) { GetText(name, kMaxNameBytes); }
  void Get(Vec2& point) { (*this)(point.x, point.y); }
  void Get(Vec3& point) { (*this)(point.x, point.y, point.z); }
  void Get(RoomPlayer& player) {
    (*this)(player.actor, player.userId, player.nickname, player.properties);
  }

  void Get(int& number) {
    // Undoes the fold: 3 has its lowest bit set, so 3 >> 1, which is 1, is flipped by all ones
    // into -2.
    const uint32_t folded = GetVarint();
    number = static_cast<int>(folded >> 1 ^ (0 - (folded & 1)));
  }

  void Get(JoinError& error) {
    int code = 0;
    Get(code);
    error = JoinError{code};
  }

  template <std::floating_point Float>
  void Get(Float& number) {
    BitsOf<Float> bits = 0;
    const ByteSpan bytes = Take(sizeof bits);
    for (size_t i = 0; i < bytes.size(); ++i) bits |= static_cast<BitsOf<Float>>(bytes[i]) << 8 * i;
    number = std::bit_cast<Float>(bits);
    Require(std::isfinite(number));
  }

  template <class... Alternatives>
  void Get(std::variant<Alternatives...>& choice) {
    // The fold counts through the alternatives and fills only the one whose turn matches: with 2,
    // the third. After a fault the index is 0, and the first is chosen.
    const size_t chosen = GetByte(sizeof...(Alternatives) - 1);
    size_t index = 0;
    ((index++ == chosen ? GetChosen(choice.template emplace<Alternatives>()) : void()), ...);
  }
  void GetChosen(std::string& text) { GetText(text, kMaxMessageBytes); }
  void GetChosen(auto& chosen) { Get(chosen); }

  template <class T>
  void Get(std::vector<T>& list) {
    list.resize(GetLength(kMaxLength<T>));
    for (T& item : list) Get(item);
  }

  void Get(Properties& properties) {
    for (size_t left = GetLength(kMaxProperties); left > 0; --left) {
      Properties::Entry entry;
      (*this)(entry.first, entry.second);
      properties.Set(std::move(entry.first), std::move(entry.second));
    }
    Require(WithinLimits(properties));
  }

  void Get(ViewState& state) {
    int step = 0;
    Get(step);
    state.view = lastView_ =
        static_cast<ViewId>(static_cast<uint32_t>(lastView_) + static_cast<uint32_t>(step));
    const uint8_t flags = GetByte();
    state.teleports = flags % kTeleportCycle;
    // What the flags leave out is not touched, so the state must come in fresh, as it does from a
    // list just resized in a new message.
    if (flags & kHasPosition) Get(state.position.emplace());
    if (flags & kHasRecord) Get(state.record);
  }

  template <class Message>
    requires requires(Message message, Reader& io) { message.Fields(io); }
  void Get(Message& message) {
    lastView_ = 0;
    message.Fields(*this);
  }

  ByteSpan rest_;
  ViewId lastView_ = 0;
  bool ok_ = true;
};

ByteSpan Encode(const auto& message, Bytes& into) {
  Writer writer(into);
  writer(message);
  return std::move(writer).Finish();
}

template <class Message>
bool Decode(ByteSpan packet, std::vector<Message>& messages) {
  messages.clear();
  if (packet.empty() || packet.size() > kMaxPacketBytes) return false;
  Reader reader(packet);
  while (const size_t before = reader.Remaining()) {
    reader(messages.emplace_back());
    // Ok has to be asked after each message: a fault leaves nothing remaining, which the loop
    // alone would take for the packet's proper end. The difference is the size of the message just
    // read, held to the same limit as in Finish.
    if (!reader.Ok() || before - reader.Remaining() > kMaxMessageBytes ||
        messages.size() > kMaxMessagesPerPacket) {
      messages.clear();
      return false;
    }
  }
  return true;
}

template <class Message>
std::optional<std::vector<Message>> Decode(ByteSpan packet) {
  std::vector<Message> messages;
  if (!Decode(packet, messages)) return std::nullopt;
  return messages;
}

}  // namespace

Bytes EncodeRequest(const Request& request) {
  Bytes bytes;
  Encode(request, bytes);
  return bytes;
}
Bytes EncodeNotice(const Notice& notice) {
  Bytes bytes;
  EncodeNoticeInto(notice, bytes);
  return bytes;
}
ByteSpan EncodeNoticeInto(const Notice& notice, Bytes& into) { return Encode(notice, into); }

std::optional<std::vector<Request>> DecodeRequests(ByteSpan packet) {
  return Decode<Request>(packet);
}
bool DecodeRequestsInto(ByteSpan packet, std::vector<Request>& into) {
  return Decode(packet, into);
}
std::optional<std::vector<Notice>> DecodeNotices(ByteSpan packet) { return Decode<Notice>(packet); }

size_t EncodedSizeBound(const ViewState& state) {
  Bytes bytes;
  // Size is taken without Finish, which would empty the buffer of a state beyond the limits.
  Writer writer(bytes);
  writer(state);
  return writer.Size() + 1;  // A step between two ids can take a byte more than the id itself.
}

}  // namespace tharn::rooms
