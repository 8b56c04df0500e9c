#include "server/api/authenticator.h"

#include "server/api/call.h"
#include "server/api/endpoints.h"

namespace tharn::server {

void Authenticator::Identify(Call& call, const Credentials& fields) {
  if (fields.digest.empty()) return;

  const bool byName = fields.characterId.empty() ||
                      (!fields.characterName.empty() && !call.form.Has(fields.characterId));
  // Only the login screen reads the sentence of a refusal; any other caller would take it for an
  // answer.
  const Status refused = byName && !fields.characterId.empty() ? Status::Ok : Status::Unauthorized;

  const auto named =
      byName ? FindCharacterNamed(call.db,
                                  call.form.ClippedText(fields.characterName, Form::kShortText))
             : FindCharacter(call.db, call.form.Int(fields.characterId));
  Require(named.has_value(), refused, "Invalid Username.");
  call.account = LoadAccount(call.db, named->main_id);
  call.digest = call.form.ClippedText(fields.digest, Form::kShortText);
  Require(KnowsPassword(call), refused, "Invalid Password.");

  call.character = byName ? LoadCharacter(call.db, call.account.selected_chara_id) : *named;
  call.services.presence.Seen(call.account.id, call.now);
}

bool Authenticator::KnowsPassword(Call& call) {
  const AccountRow& account = call.account;
  // This comes first even for the right password, or waiting would not be needed to learn that a
  // guess is right.
  Require(!throttle_.MustWait(account.id, call.address, call.now), Status::TooManyRequests,
          "Too many wrong passwords. Try again in a moment.");
  if (verified_.Contains(account.id, call.digest, account.password_hash)) return true;

  if (!IsDigest(call.digest) || !call.passwordWork.Matches(call.digest, account.password_hash)) {
    throttle_.CountFailure(account.id, call.address, call.now);
    return false;
  }
  verified_.Remember(account.id, call.digest, account.password_hash);
  return true;
}

}  // namespace tharn::server
