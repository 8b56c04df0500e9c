// The character sheet in its roles, with its tooltips, drop zones and popups.
#include "engine/platform/preferences.h"
#include "game/online/login_manager.h"
#include "game/sheet/item_icon.h"
#include "game/sheet/pet_upgrades_popup.h"
#include "game/sheet/show_player.h"
#include "game/sheet/skill_icon.h"
#include "support/game/hoard.h"
#include "support/game/party.h"
#include "tour/tour.h"

namespace tharn {
namespace {

// The lambda keeps a reference to the tour, so the options, and the party built from them, must
// not outlive the tour that was passed in.
PartyOptions On(const Tour& tour) {
  return {.prepare = [&tour](World& world) { tour.Prepare(world); }};
}

Gamer& RichPlayer(Party& party) {
  return party.NewPlayer("Morgana",
                         {.endow = [&](int id) { seed::Hoard(party.Storage(), id, 50); }});
}

// Takes the first match in the order the scene search returns, passing over fixed icons before the
// test runs. Finding none throws, so callers can use the reference without a null check and a stop
// ends there instead of picturing the wrong thing.
ItemIcon& FirstIcon(auto test) {
  for (const Ref<ItemIcon>& icon : FindAllInScene<ItemIcon>()) {
    if (!icon->isFixed && test(*icon)) return *icon;
  }
  throw DriverError("the sheet has no such icon");
}

ItemIcon& PetIcon(const char* kind) {
  return FirstIcon([&](const ItemIcon& icon) { return icon.pet.type == kind; });
}

// Goes from the skill's text on the screen to the icon below its first match, so the text must
// already be showing.
SkillIcon& IconOf(const char* skill) {
  return *Target(skill).Matches().at(0)->FindInChildren<SkillIcon>();
}

THARN_TOUR_STOP(sheet) {
  Party party(On(tour));
  Gamer& player = RichPlayer(party);
  // This goes straight into storage while the player is already in, so the refresh has to follow
  // before the picture.
  seed::Mods(party.Storage(), "Meteor", 7);
  player.Refresh().Wait(1);
  tour.Shoot(player.world);

  player.Hover(FirstIcon([](ItemIcon& icon) { return !icon.item.set_name.empty(); })).Wait(0.2f);
  tour.Shoot(player.world, "item");
  player.Hover(PetIcon("Cerberus")).Wait(0.2f);
  tour.Shoot(player.world, "pet");
  // Set before the pointer reaches the icon, so the preference is in place when the tooltip opens.
  Use<Preferences>().SetString("DetailedSkills", "true");
  player.Hover(IconOf("Meteor")).Wait(0.2f);
  tour.Shoot(player.world, "skill");

  player.MoveTo({9, 5}).Wait(0.3f);
  // The bound is strict: a gear power of 60 is passed over, 61 is taken.
  ItemIcon& ware = FirstIcon([](ItemIcon& icon) { return icon.item.gear_power > 60; });
  // The button stays down from here until the release below, so the picture catches the item in
  // mid-drag.
  player.Hover(ware).Hold(KeyCode::Mouse0).Wait(0.3f).MoveTo({1.2f, -0.6f}).Wait(0.2f);
  tour.Shoot(player.world, "carrying");
  // The pointer must reach the sell zone before the button comes up, because the drop happens
  // where the pointer is.
  player.MoveTo(player.Find<ShowPlayer>()->sellZone->Position().XY()).Wait(0.1f);
  player.Release(KeyCode::Mouse0).Wait(0.5f);

  player.Drag(PetIcon("Medusa"), "First parent").Drag(PetIcon("Minos"), "Second parent").Wait(0.3f);
  tour.Shoot(player.world, "breeding");
  player.Tap("Tab sold").Wait(0.5f);
  tour.Shoot(player.world, "market");
}

THARN_TOUR_STOP(sheet_roles) {
  Party party(On(tour));
  Gamer& player = party.NewPlayer("Ada");
  player.Wait(1);
  tour.Shoot(player.world, "new");

  seed::Tharns(party.Storage(), player.User().id, 40);
  // There is no WHERE, so every character stored so far changes. The account made further down
  // comes later and keeps its own values.
  party.Storage().Run("UPDATE characters SET hardcore = 1, difficulty = 3");
  player.Refresh().Wait(0.3f);
  tour.Shoot(player.world, "tharns");

  // This account gets no gamer of its own. It is filled before Ada's session asks for it, so the
  // answer can include what was seeded.
  const int other = party.NewAccount("Unyielding", "Uruk");
  seed::Hoard(party.Storage(), other, 1);
  seed::Tharns(party.Storage(), other, Cst::LAST_THARN);
  player.Await(player.Session().InspectPlayer(other)).Wait(0.3f);
  tour.Shoot(player.world, "inspected");
}

THARN_TOUR_STOP(sheet_pet_news) {
  Party party(On(tour));
  Gamer& player = RichPlayer(party);
  // A copy: the edits below feed the popup and leave the player's own pet as it was.
  PetData pet = player.User().equippedPets.at(0);
  pet.newSkill = "Meteor";
  pet.breed_gained = 1;
  PetUpgradesPopup& popup = *player.Find<PetUpgradesPopup>(Search::All);
  popup.Output({pet});
  player.Wait(0.5f);
  tour.Shoot(player.world, "level");
  // Only the xp differs from the first showing; the new skill and the gained breed are still set
  // on the copy.
  pet.xp = PetData::GetXpForLevel(1);
  popup.Output({pet});
  player.Wait(0.5f);
  tour.Shoot(player.world, "hatching");
}

}  // namespace
}  // namespace tharn
