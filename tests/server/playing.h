// A server with one player on it, and the requests of a game as a client makes them.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <ranges>

#include "base/lists.h"
#include "game/data/reward_records.h"
#include "support/seeding.h"
#include "test_server.h"

namespace tharn::server {

struct StartedGame {
  int id = 0;
  std::vector<LootData> loots;
};

class Playing : public testing::Test, public TestServer {
 protected:
  static constexpr int kRoom = 4242;

  // A field of one player in a report.
  static Field Of(const Hero& hero, const char* name, const auto& value) {
    return {fmt::format("player_{}_{}", name, hero.id), value};
  }
  static std::string Ids(const Hero& a, const Hero& b) { return fmt::format("{},{}", a.id, b.id); }

  Response Create(const Hero& host, const std::string& mode, Fields fields = {}) {
    fields.insert(fields.begin(), {{"mode", mode}, {"room_number", kRoom}, {"players", host.id}});
    return Post(host, "create_game", fields);
  }

  StartedGame Start(const Hero& host, const std::string& mode, Fields fields = {}) {
    const std::string answer = Create(host, mode, std::move(fields)).body;
    const std::size_t brace = answer.find('{');
    if (brace == std::string::npos) throw std::runtime_error("No game: " + answer);
    return {std::stoi(answer), FromJson<Loots>(answer.substr(brace)).value().list};
  }

  // A win of one minute by the caller alone, unless the fields say otherwise.
  Response Report(const Hero& hero, int gameId, Fields fields = {}) {
    fields.insert(
        fields.begin(),
        {{"gameid", gameId}, {"success", 1}, {"game_length", 60}, {"player_ids", hero.id}});
    return Post(hero, "end_game", fields);
  }

  // After as long as the game is said to have lasted, as the server believes no quicker game.
  std::vector<UserRewards> End(const Hero& hero, int gameId, Fields fields = {}) {
    const auto length = std::ranges::find(fields | std::views::reverse, "game_length", &Field::name);
    now += length == fields.rend() ? 60 : std::stoi(length->value);
    return Parsed<ListUserRewards>(Report(hero, gameId, std::move(fields))).rewards;
  }

  UserRewards Play(const Hero& hero, const std::string& mode, Fields start, Fields end) {
    return End(hero, Start(hero, mode, std::move(start)).id, std::move(end)).at(0);
  }

  int Gold(const Hero& hero) { return Refresh(hero).gold; }

  int Offers(const Hero& hero) {
    return std::ranges::count(Refresh(hero).inventorySkills, "", &SkillData::skillName);
  }

  void ExpectRefused(const Hero& hero, const std::string& endpoint, const Fields& fields) {
    const std::string before = Snapshot();
    EXPECT_EQ(static_cast<int>(Post(hero, endpoint, fields).status) / 100, 4)
        << endpoint << " " << Encode(fields);
    EXPECT_TRUE(Snapshot() == before) << endpoint << " " << Encode(fields);
  }

  const Hero anna = NewAccount("Anna");
  const Hero boris = NewAccount("Boris", "Uruk");
};

}  // namespace tharn::server
