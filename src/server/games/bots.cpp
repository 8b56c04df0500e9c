// The arena's bots: accounts that nobody can log in to, three for each league. They are made when
// first needed, so that the first account of a server is a player's.
#include "base/lists.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/games/game_endpoints.h"
#include "server/items/inventory.h"
#include "server/rules/balance.h"
#include "server/rules/item_rolls.h"

namespace tharn::server {
namespace {

// The name is also the key by which a bot is found again: changing one in the table makes a new
// account at the next request for its league.
struct Bot {
  const char* name;  // no player's name can have brackets
  const char* skin;
};
// The row is the league, weakest first, and is also the index into kBotLeagueRatings.
constexpr Bot kLeagues[][3] = {
    {{"[Brann]", "Uruk"}, {"[Mirel]", "Diana"}, {"[Oswin]", "Alaric"}},
    {{"[Hakka]", "Korgar"}, {"[Sable]", "Lila"}, {"[Rattle]", "Skelli"}},
    {{"[Cog]", "Talos"}, {"[Gorsk]", "Uruk"}, {"[Ysolde]", "Diana"}},
};
static_assert(std::size(kLeagues) == balance::kBotLeagueRatings.size());

int CreateBot(Call& call, const Bot& bot, int league) {
  AccountRow account;
  account.is_bot = true;
  account.created_at = call.now;
  account.last_version_played = Cst::VERSION;
  CharacterRow character;
  character.username = bot.name;
  character.skin = bot.skin;
  character.created_at = call.now;
  // Leagues 0, 1 and 2 give levels 15, 25 and 35, with masteries of 2, 4 and 6 and items of level
  // 10, 45 and 80 below.
  character.level = 15 + 10 * league;
  character.maxHealth += Cst::HEALTH_GAIN_REWARD * (character.level - 1);
  character.pvp_elo = balance::kBotLeagueRatings[league];
  character.id = CreateAccount(call.db, account, character);

  // Skills and items hang on the character's id, which is known only once CreateAccount has
  // returned.
  call.db.Run("UPDATE skills SET mastery = ? WHERE user_id = ?", 2 + 2 * league, character.id);
  for (const char* slot : {"helm", "chest", "gloves", "boots", "weapon", "pants", "necklace"}) {
    const Item item = RollEquipment(call.random, {.itemLevel = 10 + 35 * league}, slot);
    WearItem(call.db, character, GiveItem(call.db, character.id, item));
  }
  return character.id;
}

}  // namespace

std::string ListArenaBots(Call& call) {
  // Walks down from the top to the first league whose rating the player has reached. League 0 has
  // no such test, so a player below its rating still gets opponents.
  int league = Count(kLeagues) - 1;
  while (league > 0 && call.character.pvp_elo < balance::kBotLeagueRatings[league]) --league;
  std::vector<std::string> ids;
  for (const Bot& bot : kLeagues[league]) {
    const auto known = FindCharacterNamed(call.db, bot.name);
    ids.push_back(std::to_string(known ? known->id : CreateBot(call, bot, league)));
  }
  call.random.Shuffle(ids);
  return Join(ids, ",");
}

}  // namespace tharn::server
