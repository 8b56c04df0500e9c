/*
 * Stores pets and the slots they occupy: a subslot of 0 or more means equipped, -1 means not.
 * Growth happens on a copy in memory and is then written back as a whole record, so a caller needs
 * a fresh copy before changing a pet. Time is not tracked by a timer but caught up in whole hours
 * when pets are next needed.
 */
#include "server/pets/kennel.h"

#include "base/lists.h"
#include "base/maths.h"
#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/rules/pet_growth.h"

namespace tharn::server {
namespace {

std::optional<int> FreeSlot(Database& db, int accountId) {
  const auto taken = db.All<int>("SELECT subslot FROM pets WHERE user_id = ?", accountId);
  const int slots = LoadAccount(db, accountId).pet_slots;
  for (int slot = 0; slot < slots; ++slot) {
    if (!Contains(taken, slot)) return slot;
  }
  return std::nullopt;
}

// Changes only the copy in memory; the callers store it. Parents that are no longer in the table
// simply add no skills.
void Grow(Call& call, PetData& pet, int xp) {
  std::vector<std::string> parentSkills;
  for (const PetData& parent :
       call.db.All<PetData>("SELECT * FROM pets WHERE id IN (?, ?)", pet.parent1, pet.parent2)) {
    std::ranges::copy(SkillsOf(parent), std::back_inserter(parentSkills));
  }
  GrowPet(call.random, pet, xp, parentSkills);
}

void Age(Call& call, PetData pet, int hours) {
  if (pet.GetLevel() == 0) {
    // Caps the warmth at hatching: if 30 XP are missing and the hours would bring 50, the egg gets
    // 30. Eggs without a slot are warmed too.
    const int missing = PetData::GetXpForLevel(1) - pet.xp;
    Grow(call, pet, std::min(missing, ToInt(1.0 * hours * Cst::XP_PER_FEED)));
  } else if (pet.subslot >= 0) {
    pet.feed_left = std::max(0, pet.feed_left - hours);
  }
  call.db.Update("pets", pet);
}

}  // namespace

PetData OwnPet(Call& call, int id) {
  // Must run before the read, or the returned copy would lack the hours just added and overwrite
  // them when stored.
  AgePets(call);
  const auto pet =
      call.db.One<PetData>("SELECT * FROM pets WHERE id = ? AND user_id = ?", id, call.account.id);
  Require(pet.has_value(), Status::NotFound, "That is not your pet.");
  return *pet;
}

void GivePet(Call& call, int accountId, PetData pet) {
  pet.user_id = accountId;
  pet.subslot = FreeSlot(call.db, accountId).value_or(-1);
  call.db.Insert("pets", pet, {{"aged_at", call.now}});
}

void EquipPet(Call& call, const PetData& pet, int subslot) {
  Database& db = call.db;
  Require(!pet.deleted, Status::Conflict, "That pet has been deleted.");
  // Frees the pet's own slot first, so that FreeSlot can offer it again. The occupant of the
  // target then takes the old place: moving a pet from slot 0 to 2 sends the one in 2 to 0, and a
  // pet without a slot sends it to -1.
  db.Run("UPDATE pets SET subslot = -1 WHERE id = ?", pet.id);
  if (subslot < 0) subslot = FreeSlot(db, pet.user_id).value_or(call.account.pet_slots - 1);
  db.Run("UPDATE pets SET subslot = ? WHERE user_id = ? AND subslot = ?", pet.subslot, pet.user_id,
         subslot);
  db.Run("UPDATE pets SET subslot = ? WHERE id = ?", subslot, pet.id);
}

void GainPetXp(Call& call, PetData& pet, int xp) {
  Grow(call, pet, xp);
  call.db.Update("pets", pet);
}

std::vector<PetData> RewardPets(Call& call, int accountId, int xp) {
  auto pets = call.db.All<PetData>(
      "SELECT *, 1 AS equipped FROM pets WHERE user_id = ? AND subslot >= 0 ORDER BY subslot",
      accountId);
  for (PetData& pet : pets) {
    Grow(call, pet, xp);
    // The returned pets keep their gains for the caller, while the stored copy has them cleared.
    PetData stored = pet;
    stored.levelup = stored.breed_gained = stored.upgradedSkillMastery = 0;
    stored.newSkill = stored.upgradedSkill = "";
    call.db.Update("pets", stored);
  }
  return pets;
}

void AgePets(Call& call) {
  Database& db = call.db;
  for (const PetData& pet :
       db.All<PetData>("SELECT * FROM pets WHERE user_id = ? AND aged_at <= ? AND NOT deleted",
                       call.account.id, call.now - kHour)) {
    const Seconds stored = *db.One<Seconds>("SELECT aged_at FROM pets WHERE id = ?", pet.id);
    const Seconds since = stored == 0 ? call.now : stored;
    const int hours = (call.now - since) / kHour;
    Age(call, pet, hours);
    // Advances by the counted hours only: after 2 h 40 min, two hours are applied and the 40
    // minutes count towards the next.
    db.Run("UPDATE pets SET aged_at = ? WHERE id = ?", since + hours * kHour, pet.id);
  }
}

}  // namespace tharn::server
