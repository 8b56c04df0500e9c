/*
 * Compares a character's progress with a mode's threshold: `tharn` under the old system, `level`
 * otherwise. Reaching the threshold exactly is enough.
 */
#include "server/accounts/unlocks.h"

#include "game/data/cst.h"
#include "server/accounts/accounts.h"

namespace tharn::server {

bool HasUnlocked(const CharacterRow& character, const std::string& mode) {
  return character.is_old_system ? character.tharn >= Cst::tharnsThatUnlockSomething.At(mode)
                                 : character.level >= Cst::levelsThatUnlockSomething.At(mode);
}

}  // namespace tharn::server
