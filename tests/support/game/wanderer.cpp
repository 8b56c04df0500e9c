/*
 * Plays one client at random to find screens with no way on and errors that clients report. Roam
 * repeats Act, which lists what can be pressed, checks that the player is not stuck, rolls for one
 * action, pauses, and replaces the client if it has quit. Every random choice is drawn from
 * `random_`, so the seed governs them all. A restart changes `gamer_` and ends the old client, so
 * nothing may hold on to it from one turn to the next.
 */
#include "support/game/wanderer.h"

#include <fmt/format.h>

#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/platform/app_life.h"
#include "engine/render/camera.h"
#include "engine/render/draw_group.h"
#include "engine/render/drawable.h"
#include "engine/ui/box.h"
#include "game/menu/shortcut_changer.h"
#include "server/api/endpoints.h"
#include "support/game/autopilot.h"

namespace tharn {
namespace {

// Keys that mean something somewhere besides the skills' own.
constexpr KeyCode kCommonKeys[] = {KeyCode::Escape, KeyCode::Return,    KeyCode::Backspace,
                                   KeyCode::Tab,    KeyCode::Space,     KeyCode::Mouse1,
                                   KeyCode::Delete, KeyCode::LeftArrow, KeyCode::RightArrow};
const std::vector<std::string> kWords = {
    "", "a", "Ada", "12", "  ", "é ü", "日本", "'; --", "%s%n", "ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ"};

// Seconds until the server's answer arrives, for one client.
constexpr double kWebDelays[] = {0, 0, 0.3, 1.5};

// What a request may get in place of its answer, once the server has acted on it.
const std::function<void(Answer&)> kSpoilers[] = {
    [](Answer& answer) { answer = {.error = "Connection refused"}; },
    [](Answer& answer) { answer = {.text = "Internal Server Error", .error = "HTTP 500"}; },
    [](Answer& answer) { answer.text.resize(answer.text.size() / 2); },
    [](Answer& answer) { answer.text = R"({"id": ["x"], "gold": "lots", "items": 3, "0": null})"; },
    [](Answer& answer) { answer.text = "[1, 2, {\"\": -1e999}]"; },
    [](Answer& answer) { answer.text = "\xff\xfe<html>"; },
    [](Answer& answer) { answer.text.clear(); },
};

// Something that only looks like a thing, as a panel's backing does.
bool IsScenery(const Object& object) {
  // One component of another type is enough to make the object more than scenery.
  return std::ranges::all_of(object.Components(), [](const auto& owned) {
    const Ref<Component> part = owned.get();
    return part.As<Collider>() || part.As<Box>() || part.As<Drawable>() || part.As<DrawGroup>();
  });
}

// A thing seen a moment ago, which may have gone since.
Target Still(const Ref<Object>& object) {
  // Thrown as a DriverError because Act ignores those from its actions, so a vanished thing costs
  // only that one turn.
  if (!object) throw DriverError("it has gone");
  return Target(*object);
}

}  // namespace

Wanderer::Wanderer(Party& party, Gamer& gamer, uint64_t seed, Line line)
    : party_(party), gamer_(&gamer), name_(gamer.User().username), random_(seed), line_(line) {
  PrepareTheLink();
}

void Wanderer::PrepareTheLink() {
  // Two of the four delays are zero, so about half of the clients get their answers without one.
  gamer_->web.delay = kWebDelays[Pick(std::size(kWebDelays))];
  if (line_ != Line::Spoiled) return;
  for (const server::Endpoint& endpoint : server::Endpoints()) {
    const std::string name(endpoint.name);
    gamer_->web.tamper[name] = [this, name](Answer& answer) {
      // Counted for each endpoint: its first seven answers are spoiled, each in a different way,
      // and from the eighth on they arrive untouched. The counts live in the wanderer and carry
      // over a restart. The callback holds `this`, so the wanderer must outlive the client's
      // requests.
      int& spoiled = spoiled_[name];
      if (spoiled < static_cast<int>(std::size(kSpoilers))) kSpoilers[spoiled++](answer);
    };
  }
}

void Wanderer::Roam(double seconds) {
  for (double roamed = 0; roamed < seconds;) {
    const double before = gamer_->world.clock.realTime;
    const Gamer* acting = gamer_;
    Act();
    // Time is added only if the same client is still playing, since `before` was read from that
    // client's clock.
    if (gamer_ == acting) roamed += gamer_->world.clock.realTime - before;
  }
}

void Wanderer::Act() {
  const std::vector<Ref<Object>> pressable = Pressable();
  const bool inBattle = InBattle();
  // Counts the change from no battle to battle, so a fight that lasts many turns counts once.
  if (inBattle && !wasInBattle_) ++battles_;
  wasInBattle_ = inBattle;

  // Stays outside the try block, so that its DriverError leaves Roam and reports the trouble,
  // while those of the actions are dropped.
  CheckForAWayOn(pressable, inBattle);

  // What a player misses because it moved or went away in the meantime is no fault of the game.
  try {
    // A roll whose condition fails falls through to the next branch that fits: 30 types if a text
    // field has the caret, and otherwise taps something. With nothing to press, it ends as a key
    // press. From 92 up nothing is done outside a battle.
    const size_t choice = Pick(100);
    if (choice < 20 && gamer_->CanTap("Login name")) {
      LogIn();
    } else if (gamer_->world.Use<Input>().textCaret && choice < 35) {
      TypeSomething();
    } else if (choice < 55 && !pressable.empty()) {
      TapSomething(pressable);
    } else if (choice < 62 && !pressable.empty()) {
      TapSomething(pressable, 2);
    } else if (choice < 70 && !pressable.empty()) {
      DragSomething(pressable);
    } else if (choice < 82) {
      PressAKey();
    } else if (choice < 92 || inBattle) {
      TapAnywhere();
    }
  } catch (const DriverError&) {
  }
  // Often at once, as an impatient player goes on before the screen has answered.
  gamer_->Wait(Pick(2) ? Pause(0.1f) : Pause(1.5f));
  RestartIfQuit();
}

void Wanderer::CheckForAWayOn(const std::vector<Ref<Object>>& pressable, bool inBattle) {
  const double now = gamer_->world.clock.realTime;
  std::vector<std::string> paths;
  for (const Ref<Object>& object : pressable) paths.push_back(object->Path());
  // Sorted so that the same things found in another order do not pass for a change.
  std::ranges::sort(paths);
  // Two timers run here. This one restarts whenever the set of pressable things changes;
  // `stuckSince_` runs only while there are none, with -1 for not running. Battles and loading
  // scenes hold both back, as a player may rightly have nothing new to press then.
  if (inBattle || gamer_->world.IsLoadingScene() || paths != lastPressable_) heldSince_ = now;
  lastPressable_ = std::move(paths);
  if (inBattle || gamer_->world.IsLoadingScene() || !pressable.empty()) {
    stuckSince_ = -1;
  } else if (stuckSince_ < 0) {
    stuckSince_ = now;
  }

  const char* trouble = stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds ? "Nothing to press"
                        : now - heldSince_ > kHeldSeconds ? "The same things to press"
                                                          : nullptr;
  if (!trouble) return;
  throw DriverError(fmt::format("{} for long in the {} scene. On the screen: {}. To press: {}",
                                trouble, gamer_->Scene(), Join(gamer_->Texts(), " | "),
                                Join(lastPressable_, ", ")));
}

void Wanderer::TapSomething(const std::vector<Ref<Object>>& pressable, int times) {
  const Ref<Object> chosen = pressable[Pick(pressable.size())];
  // Checked before each tap, because the first may have removed the thing.
  for (int tap = 0; tap < times; ++tap) gamer_->Tap(Still(chosen));
}

void Wanderer::DragSomething(const std::vector<Ref<Object>>& pressable) {
  const Ref<Object> from = pressable[Pick(pressable.size())];
  const Ref<Object> to = pressable[Pick(pressable.size())];
  gamer_->Drag(Still(from), Still(to));
}

void Wanderer::PressAKey() {
  std::vector<KeyCode> keys(std::begin(kCommonKeys), std::end(kCommonKeys));
  const std::vector<KeyCode>& bound =
      gamer_->Do([] { return ShortcutChanger::Instance()->shortcuts; });
  keys.insert(keys.end(), bound.begin(), bound.end());
  // Unbound shortcuts are dropped before the draw. The common keys remain, so there is always
  // something to pick from.
  std::erase(keys, KeyCode::None);
  const KeyCode key = keys[Pick(keys.size())];
  gamer_->Hold(key).Wait(Pause(0.6f)).Release(key);
}

void Wanderer::LogIn() {
  // Tab moves on to the password field, and Control+A selects what it holds, so that the typed
  // password replaces it.
  gamer_->Type("Login name", name_).Press(KeyCode::Tab).Press(KeyCode::A, KeyCode::LeftControl);
  gamer_->Type(Party::kPassword).Press(KeyCode::Return);
}

void Wanderer::TypeSomething() { gamer_->Type(kWords[Pick(kWords.size())]); }

void Wanderer::TapAnywhere() {
  const Rect area = gamer_->Do([] { return Camera::Main()->VisibleArea(); });
  std::uniform_real_distribution<float> across(0, 1);
  // A draw of 0.75 on an area from -10 to 10 gives 5.
  const Vec2 point = {Lerp(area.min.x, area.max.x, across(random_)),
                      Lerp(area.min.y, area.max.y, across(random_))};
  gamer_->TapAt(point);
}

std::vector<Ref<Object>> Wanderer::Pressable() {
  return gamer_->Do([] {
    std::vector<Ref<Object>> found;
    // Without a camera nothing can be aimed at, so the list is empty.
    if (!Camera::Main()) return found;
    for (const Ref<Collider>& collider : FindAllInScene<Collider>()) {
      Object& object = collider->Self();
      if (!collider->IsEnabled() || IsScenery(object)) continue;
      try {
        // Used as a test only: Aim throws for a thing that cannot be tapped now, and such a thing
        // is left out.
        Target(object).Aim();
        found.emplace_back(&object);
      } catch (const DriverError&) {
      }
    }
    return found;
  });
}

bool Wanderer::InBattle() {
  const Ref<StageManager> stage = StageOf(*gamer_);
  // A finished battle no longer counts, so the results screens are checked for a way on like the
  // menus.
  return stage && !stage->gameOver;
}

std::vector<std::string> Wanderer::Reports() const {
  std::vector<std::string> reports = reportsOfQuitClients_;
  for (const WebLink::Sent& report : gamer_->web.SentTo("error_log"))
    reports.push_back(report.Field("title"));
  return reports;
}

void Wanderer::RestartIfQuit() {
  if (!gamer_->world.Use<AppLife>().IsQuitting()) return;
  // Must come before the restart, which destroys the old client and its record of requests.
  // Reports() begins with those saved earlier, so none are lost.
  reportsOfQuitClients_ = Reports();
  ++restarts_;
  // These times were read from the old client's clock and mean nothing on the new one's.
  stuckSince_ = -1;
  heldSince_ = 0;
  lastPressable_.clear();
  wasInBattle_ = false;
  gamer_ = &party_.Restart(*gamer_);
  // The new client has a link of its own, without delay or tampering until this call.
  PrepareTheLink();
}

float Wanderer::Pause(float longest) {
  // `longest` must not be below 0.05, the shortest pause.
  return std::uniform_real_distribution<float>(0.05f, longest)(random_);
}

size_t Wanderer::Pick(size_t count) {
  // Both ends are included, hence count - 1. A count of zero would wrap round to a huge range, so
  // callers make sure that there is something to pick.
  return std::uniform_int_distribution<size_t>(0, count - 1)(random_);
}

}  // namespace tharn
