/*
 * Feeds and breeds the caller's pets. Conditional updates decide whether a meal or a breeding is
 * left, so no balance is read first. Both feeding endpoints go through CanEat and Feed, and a
 * condition that fails ends in a Conflict.
 */
#include "server/pets/pet_endpoints.h"

#include "game/data/cst.h"
#include "server/api/call.h"
#include "server/pets/kennel.h"
#include "server/rules/pet_growth.h"

namespace tharn::server {
namespace {

bool CanEat(const PetData& pet) { return !pet.deleted && pet.GetLevel() > 0; }

// False when the meals have run out.
bool Feed(Call& call, PetData pet) {
  // At feed = 0 no row matches, so the pet is left as it was.
  if (!call.db.Run("UPDATE accounts SET feed = feed - 1 WHERE id = ? AND feed > 0", pet.user_id))
    return false;
  // A hungry pet's hour begins with its meal.
  if (pet.feed_left == 0) call.db.Run("UPDATE pets SET aged_at = ? WHERE id = ?", call.now, pet.id);
  ++pet.feed_left;
  GainPetXp(call, pet, Cst::XP_PER_FEED);
  return true;
}

}  // namespace

std::string FeedPet(Call& call) {
  const PetData pet = OwnPet(call, call.form.Int("pet_id"));
  Require(CanEat(pet), Status::Conflict, "That pet cannot eat.");
  Require(Feed(call, pet), Status::Conflict, "There are no meals left.");
  return "Pet fed.";
}

std::string FeedAllPets(Call& call) {
  AgePets(call);
  bool hasFed = false;
  // Pets with a negative subslot come last, so the others eat first when meals run short.
  for (const PetData& pet : call.db.All<PetData>(
           "SELECT * FROM pets WHERE user_id = ? ORDER BY subslot < 0, id", call.account.id)) {
    // |= calls Feed even after an earlier success, where || would stop at the first fed pet.
    if (CanEat(pet)) hasFed |= Feed(call, pet);
  }
  Require(hasFed, Status::Conflict, "No pet was fed.");
  return "Pets fed.";
}

std::string BreedPets(Call& call) {
  const PetData mother = OwnPet(call, call.form.Int("pet1"));
  const PetData father = OwnPet(call, call.form.Int("pet2"));
  const int willing = call.db.Run(
      "UPDATE pets SET breeds_left = breeds_left - 1 "
      "WHERE id IN (?, ?) AND breeds_left > 0 AND NOT deleted",
      mother.id, father.id);
  // One pet named twice matches a single row, which gives 1 and is refused.
  Require(willing == 2, Status::Conflict, "It takes two pets that can still breed.");
  GivePet(call, call.account.id, BreedEgg(call.random, mother, father));
  return "An egg was laid.";
}

}  // namespace tharn::server
