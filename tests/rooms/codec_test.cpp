/*
 * Holds the message codec to its promises at both ends: what is encoded must decode to equal
 * values, and what breaks a limit must be refused. Refusal shows as an empty result from the
 * encoder and a false one from the decoder. The Into functions fill storage that the caller keeps,
 * so they are run more than once over the same list and buffer. Stored fuzz inputs go through
 * RunFuzzCase, which feeds them to a whole service as well.
 */
#include "rooms/protocol/codec.h"

#include <gmock/gmock.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <limits>

#include "base/files.h"
#include "rooms/fuzz_case.h"

namespace tharn::rooms {
namespace {

// INT_MIN and INT_MAX are the ends of the int range and 0.1f has no exact binary form, so a lost
// bit would show. Three of the word's four letters take two bytes in UTF-8, which tells a count of
// bytes from a count of letters.
const Values kEveryType = {true, INT_MIN, INT_MAX, -1, 0.1f, 1e300, std::string("żółw"), Vec2{1, -2}, Vec3{3, 4, 5}};

TEST(Codec, ValuesKeepTheirTypeAndEveryBit) {
  const auto decoded = DecodeRequests(EncodeRequest(RemoteCall{7, "Hit", Target::OthersBuffered, kEveryType}));
  ASSERT_TRUE(decoded);
  const auto& call = std::get<RemoteCall>(decoded->at(0));
  EXPECT_EQ(call.view, 7);
  EXPECT_EQ(call.name, "Hit");
  EXPECT_EQ(call.target, Target::OthersBuffered);
  EXPECT_EQ(call.arguments, kEveryType);
}

TEST(Codec, EveryTruncationIsRefused) {
  const Request requests[] = {
      RemoteCall{7, "Hit", Target::All, kEveryType},
      Join{.room = "42", .options = {6, {{"isLadder", true}}}, .profile = {"Ann", {{"tharn", 3}}}},
      States{{{MakeViewId(2, 9), Vec2{1, 2}, 3, kEveryType}, {1, std::nullopt, 0, {4}}}},
  };
  for (const Request& request : requests) {
    const Bytes bytes = EncodeRequest(request);
    ASSERT_TRUE(DecodeRequests(bytes));
    // Length 0 is among the prefixes, so an empty packet must be refused too.
    for (size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_FALSE(DecodeRequests(ByteSpan(bytes).first(length))) << request.index() << " at " << length;
    }
  }
}

TEST(Codec, NeitherEndAcceptsWhatIsBeyondTheLimits) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Request unsendable[] = {
      RemoteCall{.arguments = {nan}},
      RemoteCall{.arguments = {Vec3{0, 0, INFINITY}}},
      RemoteCall{.arguments = Values(kMaxValues + 1)},
      RemoteCall{.arguments = {std::string(kMaxMessageBytes, 'x')}},
      RemoteCall{.name = std::string(kMaxNameBytes + 1, 'x')},
      Profile{.properties = {{"motto", std::string(kMaxPropertyBytes + 1, 'x')}}},
  };
  for (const Request& request : unsendable) EXPECT_TRUE(EncodeRequest(request).empty());

  Bytes withNan = EncodeRequest(RemoteCall{.arguments = {1.0f}});
  // The lone float argument ends the message, and four bytes of all ones are a NaN in either byte
  // order.
  std::fill(withNan.end() - 4, withNan.end(), 0xff);
  EXPECT_FALSE(DecodeRequests(withNan));
  const uint8_t endlessList[] = {EncodeRequest(States{}).front(), 0xff, 0xff, 0xff, 0xff, 0x0f};
  EXPECT_FALSE(DecodeRequests(endlessList));
  // The number of alternatives is one past the variant's last index, and stays so when a message
  // is added.
  const uint8_t unknownMessage[] = {std::variant_size_v<Request>};
  EXPECT_FALSE(DecodeRequests(unknownMessage));
}

// The service decodes every packet into one list and encodes every notice into one buffer.
TEST(Codec, ListsAndBuffersThatAreUsedAgainKeepNothingOfTheirLastUse) {
  std::vector<Request> requests;
  ASSERT_TRUE(DecodeRequestsInto(EncodeRequest(Join{.room = "42"}), requests));
  ASSERT_TRUE(DecodeRequestsInto(EncodeRequest(RemoteCall{7, "Hit", Target::Others, {1}}), requests));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(std::get<RemoteCall>(requests[0]).arguments, Values{1});
  // A failed decode must empty the list as well, or the call from before could be taken for a new
  // one.
  EXPECT_FALSE(DecodeRequestsInto(Bytes{0xff}, requests));
  EXPECT_TRUE(requests.empty());

  Bytes buffer;
  // The long message goes first, so that bytes left behind the shorter one would show.
  EncodeNoticeInto(Called{{}, RemoteCall{7, "Hit", Target::Others, kEveryType}}, buffer);
  const Notice shorter = PlayerLeft{1, 2};
  const ByteSpan encoded = EncodeNoticeInto(shorter, buffer);
  EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), EncodeNotice(shorter));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(EncodeNoticeInto(Called{{}, RemoteCall{.arguments = {nan}}}, buffer).empty());
  EXPECT_TRUE(buffer.empty());
}

TEST(Codec, FuzzCorpusReplaysCleanly) {
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(DataDirectory().parent_path() / "rooms_corpus")) {
    std::ifstream file(entry.path(), std::ios::binary);
    const Bytes input(std::istreambuf_iterator<char>(file), {});
    EXPECT_NO_THROW(RunFuzzCase(input)) << entry.path();
    ++replayed;
  }
  // An empty directory would otherwise pass without a single replay.
  EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace tharn::rooms
