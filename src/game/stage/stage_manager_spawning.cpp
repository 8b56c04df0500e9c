// The enemies of levels, of the world, and of the modes with one set of guardians.
//
// Every client starts the spawners, and each begins by waiting until its client is the master. They
// take their bearings from the shared counters, so a new master carries on where the old one left.
#include "base/lists.h"
#include "base/log.h"
#include "engine/scene/world.h"
#include "game/battle_ui/ui.h"
#include "game/data/cst.h"
#include "game/data/user_data.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "game/stage/stage_rules.h"
#include "game/units/ai_manager.h"
#include "game/units/guardian.h"
#include "game/units/map.h"
#include "game/units/player.h"
#include "game/units/tools_room.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Spreads a wave out: 20 demons take about one second to start.
constexpr float kBetweenDemons = 0.05f;
// The longest WaitForWave waits, so that a wave killed as it appears cannot hold up the spawner.
constexpr float kWaveAppearsWithin = 5;
constexpr float kLoadingAllowance = 3;  // on the clock that counts down to the second group
constexpr int kPracticeSpiders = 8;
constexpr int kWorldDemons = 30;
constexpr int kWorldGuardians = 3;
constexpr float kBetweenWorldWaves = 5;

// A missing guardian counts as 0, which satisfies any threshold from 0 up and so calls the next
// group. A maximum of 0 counts as full health, so it does not. The cast keeps the fraction: 30 of
// 120 gives 0.25.
float HealthRatio(Ref<Guardian> guardian) {
  if (!guardian) return 0;
  return guardian->maxHealth > 0 ? static_cast<float>(guardian->health) / guardian->maxHealth : 1;
}

// The master signals once per step and the other clients add one step per signal, so both sides
// have to use this same constant.
constexpr float kTimeCounterStep = 5;

// Whole steps of the shared guardian clock.
int TimeCounterSteps(float seconds) { return static_cast<int>(seconds / kTimeCounterStep); }

// A value of -1 switches a health rule off, and with both off the clock alone decides.
bool IsTimed(const Tharn& level) {
  return level.guardian_spawn_when_previous_at == -1 &&
         level.guardian_spawn_when_boss_loses_x == -1;
}

}  // namespace

// Routines are started on aiManager by every client and sleep until their client is the master.
// Levels take their first group from the level itself, before any spawner runs, while the modes in
// the last branch rely on ChooseGuardians.
void StageManager::StartSpawners() {
  if (IsMode("tharn", "draft") && !tharn.guardians.empty()) currentGuardians = tharn.guardians[0];

  if (IsMode("tharn", "draft", "survival")) {
    if (!tharn.demons.empty()) aiManager->StartRoutine(PopulateDemons());
    if (!tharn.guardians.empty()) aiManager->StartRoutine(PopulateGuardians());
  } else if (IsMode("survivor")) {
    aiManager->StartRoutine(CreateDemonsSurvivor());
  } else if (IsMode("world")) {
    aiManager->StartRoutine(CreateWorldDemons());
    aiManager->StartRoutine(PopulateWorldGuardians());
  } else if (!IsMode("arena")) {
    aiManager->StartRoutine(SpawnChosenGuardians());
  }
}

// Choosing guardians

void StageManager::ChooseGuardians() {
  // A master who left during the start may have chosen already.
  if (!currentGuardians.empty()) return;
  const UserData& user = *ui->player->user;

  std::vector<std::string> possible;
  if (IsMode("training", "test")) possible = user.PossibleGuardians();
  if (IsMode("competitive")) {
    possible.assign(Cst::ALL_GUARDIANS.begin(), Cst::ALL_GUARDIANS.end());
    // Vulpyro is kept out of the competitive draw, and a worldboss game names it outright.
    std::erase(possible, "Vulpyro");
  }
  for (const std::string& name : possible) {
    // Buffered, so a later master has the same candidates. NewGuardian reads the list just below,
    // so the call must already have taken effect on this client.
    view->Call<&StageManager::UpdateListPossibleGuardians>(rooms::Target::AllBuffered, name);
  }

  if (IsMode("worldboss")) NewGuardian("Vulpyro", false);
  if (IsMode("normal", "competitive", "training", "test")) NewGuardian("", false);
  if (!IsMode("competitive")) return;

  // The first NewGuardian must have filled the group by now, as begin() of an empty group cannot
  // be read.
  const bool firstIsBoss = Contains(Cst::BOSSES, currentGuardians.begin()->first);
  // These two draws add to the first. At a rating of 1200 with four players, an ordinary first
  // guardian is joined by two more. A boss in first place is joined by one, however few players
  // there are.
  if (!firstIsBoss && (average_pve_elo > 99 || !user.is_old_system)) NewGuardian("", true);
  if ((firstIsBoss || game->players.size() > 3) && average_pve_elo > 999) NewGuardian("", true);
}

// An empty name draws one of the possible guardians.
void StageManager::NewGuardian(std::string name, bool avoidBoss) {
  // Draws a guardian if none is named, works out its tier, and sends both to every client. The
  // tier depends on the name, so the draw has to come first.
  const int rating = AveragePveElo();
  if (name.empty()) {
    if (listOfPossibleGuardians_.empty()) Log::Info("No guardian available.. default cerberus");
    const bool novices = IsMode("competitive") && rating < 150;
    // Erases from the stored list itself, so whatever is ruled out stays out for later draws on
    // this client, and no guardian is drawn twice. In a competitive game a rating of 149 still
    // excludes bosses and strong guardians, and 150 admits them.
    std::erase_if(listOfPossibleGuardians_, [&](const std::string& candidate) {
      return currentGuardians.Contains(candidate) ||
             ((novices || avoidBoss) && Contains(Cst::BOSSES, candidate)) ||
             (novices && Contains(Cst::STRONG_GUARDIANS, candidate));
    });
    name = PickGuardian(listOfPossibleGuardians_, Rng());
  }

  const UserData& user = *ui->player->user;
  // A worldboss game matches neither branch and sends the tier the stage already has. After
  // several draws the stage's tier is that of the last one, while the group keeps a tier for each
  // name.
  if (IsMode("competitive")) {
    tier = CompetitiveTier(name, rating, user.is_old_system);
  } else if (!IsMode("worldboss")) {
    tier = user.TierThisGuardian(name);
  }
  view->Call<&StageManager::UpdateGuardianLists>(rooms::Target::AllBuffered, name, tier);
}

// Runs on every client, late joiners included, so whoever becomes master can create the same
// group.
void StageManager::UpdateGuardianLists(std::string name, int guardianTier) {
  currentGuardians.Set(std::move(name), guardianTier);
}

void StageManager::UpdateListPossibleGuardians(std::string name) {
  listOfPossibleGuardians_.push_back(std::move(name));
}

// Guardians

Routine StageManager::SpawnChosenGuardians() {
  co_await WaitUntil(IsMaster);
  // A new master wakes up here too. Living guardians or a kill show that the previous master has
  // already spawned them, and without this test they would come a second time.
  if (!game->guardians.empty() || guardian_kills > 0) co_return;
  CreateGuardians(IsMode("competitive"));
  if (!IsMode("training", "test")) co_return;
  for (int i = 0; i < kPracticeSpiders; ++i) {
    // One routine per spider, so all of them appear together and not one after another.
    aiManager->StartRoutine(AnimPlusDemon("blue_spider", 1, 1));
  }
}

// Starts the arrival of one group and returns before any of it exists, so a caller that needs the
// guardians must wait, as SpawnNextGroup does.
void StageManager::CreateGuardians(bool randomSpot) {
  GuardianGroup group = currentGuardians;
  if (IsMode("tharn", "draft", "survival")) {
    // Survival goes round the groups without end: with 3 groups and 7 already spawned, the index
    // is 1. The list must not be empty, which StartSpawners checks.
    const int index = num_guardians_spawned % Count(tharn.guardians);
    // Index 0 is the start of a round, the first one included. The call goes out before
    // survival_tier is read below.
    if (IsMode("survival") && index == 0) {
      view->Call<&StageManager::UpdateSurvivalTier>(rooms::Target::AllBuffered);
    }
    group = tharn.guardians[index];
  }

  const int extraTiers = IsMode("survival") || tharn.dontRespawnBoss ? survival_tier : 0;
  for (const auto& [name, groupTier] : group) {
    Log::Info("Creating {}", name);
    const Vec3 spot = randomSpot ? RandomGuardianSpot() : map->Center();
    StartRoutine(AnimPlusGuardian(name, groupTier + extraTiers, spot));
  }

  // This group is not counted until it has appeared, hence the 1. Of two groups the first shows
  // the timer (0 + 1 < 2) and the second does not.
  const bool moreToCome = num_guardians_spawned + 1 < Count(tharn.guardians);
  if (!IsMode("survival") && moreToCome && IsTimed(tharn) && tharn.guardian_spawn_timer > 0) {
    const float allowance = num_guardians_spawned == 0 ? kLoadingAllowance : 0;
    if (allowance > 0) Log::Info("Adding a few secs to timer to account for loading time");
    view->Call<&StageManager::ShowGuardianTimer>(rooms::Target::All,
                                                 tharn.guardian_spawn_timer + allowance);
  }
}

Routine StageManager::PopulateGuardians() {
  co_await WaitUntil(IsMaster);
  // latestGuardianSpawned_ is set by the client that created the guardian, so a new master has to
  // pick it up from the living ones. Left empty it would count as 0 health and could bring the
  // next group at once.
  if (!game->guardians.empty()) latestGuardianSpawned_ = game->guardians.back();
  // Tests the shared counter and not the living guardians, as the first group may already be dead
  // when a new master takes over.
  if (num_guardians_spawned == 0) {
    Log::Info("Spawning first guardian");
    co_await SpawnNextGroup();
  }

  while (IsMode("survival") || num_guardians_spawned < Count(tharn.guardians)) {
    if (const std::optional<std::string> reason = WhyNextGroupIsDue()) {
      if (!reason->empty()) Log::Info("{}", *reason);
      // The reason is not tested again after this pause: once due, a group comes.
      co_await GameSeconds(Cst::BEFORE_NEXT_GUARDIAN);
      Log::Info("Spawning next guardian");
      co_await SpawnNextGroup();
    } else {
      co_await TickGuardianClock();
    }
  }
}

// One poll of a guardian loop whose next group is not due yet.
Routine StageManager::TickGuardianClock() {
  // Going from 4.9 to 5.1 seconds passes from step 0 to step 1 and sends one signal, which saves a
  // call to the room on every poll.
  const int stepsBefore = TimeCounterSteps(timeThisGuardian);
  timeThisGuardian += kPollInterval;
  if (TimeCounterSteps(timeThisGuardian) > stepsBefore) {
    view->Call<&StageManager::IncrementTimeCounter>(rooms::Target::Others);
  }
  // Waits in game time, so the guardian clock stands still while the game is paused.
  co_await GameSeconds(kPollInterval);
}

// Nothing while the next group is not due. The group that follows a beaten one needs no words.
std::optional<std::string> StageManager::WhyNextGroupIsDue() const {
  const auto& live = game->guardians;
  // An empty text still means that the group is due, and only an empty optional means that it is
  // not. Survival and levels with dontRespawnBoss do not take this short cut, so a timed one waits
  // for its clock even on an empty field.
  if (live.empty() && !IsMode("survival") && !tharn.dontRespawnBoss) return "";
  if (IsTimed(tharn)) {
    const float timer = tharn.guardian_spawn_timer;
    if (timeThisGuardian < timer) return {};
    return Fill("Spawning next guardian cos timer {0} / {1}  = {2}", timeThisGuardian, timer,
                timeThisGuardian / timer);
  }

  const float previousAt = tharn.guardian_spawn_when_previous_at;
  // At 0.5 the next group comes once the latest guardian is down to half its health. One that is
  // gone counts as 0 and passes as well.
  if (previousAt > -1 && HealthRatio(latestGuardianSpawned_) <= previousAt) {
    const Ref<Guardian> latest = latestGuardianSpawned_;
    return Fill("Spawning next guardian cos previous is at {0} / {1}  = {2}",
                latest ? latest->health : 0, latest ? latest->maxHealth : 0, HealthRatio(latest));
  }
  const float step = tharn.guardian_spawn_when_boss_loses_x;
  if (step <= -1) return {};
  // Has to precede the use of live[0] below.
  if (live.empty()) return "";
  // With a step of 0.25, the second group comes at 75 percent of the boss's health and the third
  // at 50. The first living guardian is taken for the boss.
  const float threshold = 1 - step * num_guardians_spawned;
  if (HealthRatio(live[0]) > threshold) return {};
  return Fill("Spawning next guardian cos boss is at {0} / {1}  = {2}   ={3}", live[0]->health,
              live[0]->maxHealth, HealthRatio(live[0]), threshold);
}

// The count comes last for two reasons: CreateGuardians picks its group by the old count, and
// CountWave checks for the end of the stage, which should see the guardians that have just
// arrived.
Routine StageManager::SpawnNextGroup() {
  CreateGuardians(IsMode("survival") || !game->guardians.empty());
  co_await WaitForNewGuardian();
  CountWave("guardians");
}

Routine StageManager::WaitForNewGuardian() {
  const Ref<Guardian> previous = latestGuardianSpawned_;
  co_await WaitUntil([this, previous] {
    const Ref<Guardian> latest = latestGuardianSpawned_;
    // A new guardian that is dying or already gone also ends the wait, since it may never be seen
    // in the list and the spawner would hang. In a group of several, the first to arrive is
    // enough.
    return latest != previous && (!latest || latest->dying || Contains(game->guardians, latest));
  });
}

Routine StageManager::AnimPlusGuardian(std::string name, int guardianTier, Vec3 spot) {
  auto& rooms = Use<rooms::Client>();
  rooms.CreateRoomObject("SpiralAnimatedBoss", spot);
  co_await GameSeconds(Cst::GUARDIAN_SPIRAL_TIME);
  // When no object is created the latest guardian stays as it was, and WaitForNewGuardian goes on
  // waiting.
  if (const Ref<Object> guardian = rooms.CreateRoomObject("Guardian", spot, {name, guardianTier})) {
    latestGuardianSpawned_ = guardian->FindInChildren<Guardian>(Search::All);
  }
}

Vec3 StageManager::RandomGuardianSpot() const { return map->RandomPosition(false, "guardianMove", {}); }

// Demons

Routine StageManager::PopulateDemons() {
  co_await WaitUntil(IsMaster);
  // Endless needs both -1 waves and a timer. With -1 waves and no timer, the loop below runs for
  // one wave.
  const bool isEndless = tharn.howManyWaves == -1 && tharn.demon_spawn_timer > 0;
  // Local to this client, unlike the guardian clock, so a new master counts the interval from the
  // start again.
  float secondsSinceLast = 0;
  while (isEndless || num_demon_waves_spawned < std::max(tharn.howManyWaves, 1)) {
    const int live = Count(game->demons);
    // For waves of 20 the next may come at 4 living demons. Below 5 the division gives 0, so all
    // of them must be dead.
    const bool nearlyCleared = !isEndless && live <= tharn.howManyDemons / 5;
    const bool timeIsUp = tharn.demon_spawn_timer > 0 && secondsSinceLast >= tharn.demon_spawn_timer;
    const bool hasRoom = live < Cst::max_num_demons_on_map;
    const bool isFirst = num_demon_waves_spawned == 0;
    // The first wave ignores both the clock and the limit on demons.
    if (isFirst || (hasRoom && (nearlyCleared || timeIsUp))) {
      co_await StartRoutine(CreateDemons());
      // Later waves of an endless level come on the clock, however few of the last one stand.
      co_await WaitForWave(isEndless && !isFirst ? 0 : tharn.howManyDemons);
      CountWave("demons");
      secondsSinceLast = 0;
    } else {
      secondsSinceLast += kPollInterval;
      co_await GameSeconds(kPollInterval);
    }
  }
}

Routine StageManager::CreateDemons() {
  if (tharn.demons.empty()) co_return;
  // With 10 demons and an increase of 2.5, the third wave has 10 + 2.5 * 2 = 15. The wave is
  // counted only after it has been created, so the first gets no increase.
  const int count = tharn.howManyDemons + ToInt(tharn.increaseAmountPerWave * num_demon_waves_spawned);
  for (int i = 0; i < count; ++i) {
    StartRoutine(AnimPlusDemon(PickByWeight(tharn.demons, Rng()), 1, 1));
    co_await GameSeconds(kBetweenDemons);
  }
}

// Demons of one kind, with the odd elite among them.
Routine StageManager::SpawnWave(std::string kind, int count, int demonTier, bool nearPlayers) {
  // Each demon draws its own player to appear near, which spreads a wave over the group. The
  // routine ends when the last demon has been started, while some are still in their spiral and
  // not yet among the living.
  for (int i = 0; i < count; ++i) {
    const bool hasAnchor = nearPlayers && !game->players.empty();
    const Ref<Player> anchor = hasAnchor ? Rng().Pick(game->players) : Ref<Player>{};
    StartRoutine(AnimPlusDemon(kind, demonTier, DemonEliteRandom(Rng()), anchor));
    co_await GameSeconds(kBetweenDemons);
  }
}

// Until more than a fifth of a wave stands, which it never does if it is killed as it appears.
Routine StageManager::WaitForWave(int size) {
  // A size of 20 needs 5 demons standing and a size of 0 needs one, survivors of earlier waves
  // included. The deadline is in game time, so a pause does not use it up.
  const float deadline = GameTime() + kWaveAppearsWithin;
  co_await WaitUntil([=, this] { return Count(game->demons) > size / 5 || GameTime() >= deadline; });
}

Routine StageManager::AnimPlusDemon(std::string name, int demonTier, int elite,
                                    Ref<Player> nearPlayer) {
  auto& rooms = Use<rooms::Client>();
  // The spot is drawn once, so that the demon steps out where its spiral was shown.
  const Vec3 spot = map->RandomPosition(tharn.nearBorders, "demonSpawn", nearPlayer);
  rooms.CreateRoomObject("SpiralAnimated", spot);
  co_await GameSeconds(Cst::DEMON_SPIRAL_TIME);
  rooms.CreateRoomObject("Demon", spot, {name, demonTier, elite});
}

// The world

Routine StageManager::CreateWorldDemons() {
  co_await WaitUntil(IsMaster);
  while (true) {
    // The limit is tested before a wave and not within it, so 29 living demons still let a whole
    // wave in.
    if (Count(game->demons) < kWorldDemons) {
      const DemonWave wave = WorldWave(Count(Tools::NonSpecPlayers()), Rng());
      // Tier 0, as in a survivor run: not the level number left in the room by an earlier game.
      co_await SpawnWave(wave.kind, wave.count, 0, true);
      Log::Info("Spawning world demons");
    }
    co_await GameSeconds(kBetweenWorldWaves);
  }
}

// Up to three at a time, on the same clock as the guardians of a level.
Routine StageManager::PopulateWorldGuardians() {
  co_await WaitUntil(IsMaster);
  if (!game->guardians.empty()) latestGuardianSpawned_ = game->guardians.back();
  while (true) {
    const int live = Count(game->guardians);
    // An empty world is due at once, one or two guardians wait for the clock, and three block the
    // next. The clock runs on meanwhile, so when one of three falls after the time is up, its
    // successor is due immediately.
    const bool isDue =
        live == 0 || (live < kWorldGuardians && timeThisGuardian >= tharn.guardian_spawn_timer);
    if (num_guardians_spawned > 0 && !isDue) {
      co_await TickGuardianClock();
      continue;
    }
    if (num_guardians_spawned > 0) {
      Log::Info("Spawning next guardian");
      co_await GameSeconds(Cst::BEFORE_NEXT_GUARDIAN);
    } else {
      Log::Info("Spawning first guardian");
    }
    const auto [name, guardianTier] = PickWorldGuardian(Rng());
    StartRoutine(AnimPlusGuardian(name, guardianTier, RandomGuardianSpot()));
    co_await WaitForNewGuardian();
    CountWave("guardians");
  }
}

// Counting

// Buffered, since a late joiner may be the next master.
void StageManager::CountWave(std::string type) {
  view->Call<&StageManager::IncrementWaves>(rooms::Target::AllBuffered, std::move(type));
  // The last wave may be dead already.
  CheckIfStageEnd();
}

// Restarting the guardian clock together with the count, on every client, keeps a future master
// from spawning on time left over from the previous group.
void StageManager::IncrementWaves(std::string type) {
  if (type == "guardians") {
    ++num_guardians_spawned;
    timeThisGuardian = 0;
  }
  if (type == "demons") ++num_demon_waves_spawned;
}

// Other clients move in whole steps, so a new master may take over a clock that is a little
// behind.
void StageManager::IncrementTimeCounter() { timeThisGuardian += kTimeCounterStep; }

}  // namespace tharn
