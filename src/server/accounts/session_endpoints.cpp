/*
 * Answers the requests around an account's session: version and name checks, sign-up, login and
 * refresh, room tickets, presence and client error reports. A login differs from a refresh by
 * having no `id` in its form; it alone stores version and language and ends the earlier presence.
 * The handlers get a Call whose caller has already been identified, except those that need no
 * login, and refuse by throwing through Require. Database writes go with the call's transaction,
 * while presence and matchmaking change in memory at once.
 */
#include "server/accounts/session_endpoints.h"

#include <algorithm>

#include "base/crypto.h"
#include "base/lists.h"
#include "base/strings.h"
#include "game/data/cst.h"
#include "server/accounts/character_endpoints.h"
#include "server/accounts/names.h"
#include "server/accounts/passwords.h"
#include "server/accounts/records.h"
#include "server/api/call.h"
#include "server/games/world_boss.h"

namespace tharn::server {
namespace {

constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxWordBytes = 32;
constexpr std::size_t kMaxErrorTitleBytes = 200;
constexpr std::size_t kMaxErrorTextBytes = 4000;
// Used as the OFFSET of the clean-up in LogClientError: the newest 50 reports are passed over and
// the 51st and older are deleted.
constexpr int kErrorsKeptPerAccount = 50;

// Friends' clients parse the version, and fail on anything but two to four numbers.
bool IsVersion(std::string_view text) {
  // "1.24.3" splits into three numbers and passes; "7" has one part and "1.2.3.4.5" has five, so
  // both fail. The character test also turns away signs, spaces and suffixes such as "-beta".
  const std::vector<std::string> numbers = Split(text, '.');
  return numbers.size() >= 2 && numbers.size() <= 4 &&
         text.find_first_not_of("0123456789.") == std::string_view::npos &&
         std::ranges::all_of(numbers, [](const std::string& n) { return ParseInt(n).has_value(); });
}

// Both changes are in memory and stay even if the transaction is undone afterwards.
void EndPresence(Call& call) {
  call.services.matchmaking.Withdraw(call.account.id);
  call.services.presence.Leave(call.account.id);
}

// A login without a version keeps the stored one, but the language is overwritten either way.
void BeginSession(Call& call) {
  const std::string version = call.form.TextOrEmpty("version", kMaxWordBytes);
  Require(version.empty() || IsVersion(version), Status::BadRequest, "That is not a version.");
  if (!version.empty()) call.account.last_version_played = version;
  call.account.language = call.form.TextOrEmpty("language", kMaxWordBytes);
  call.db.Update("accounts", call.account);
  EndPresence(call);  // the room of an earlier session would drag the client back there
}

// Blanked before it is cut, so that no part of a digest survives at the cut.
std::string ReportText(const Form& form, std::string_view field, std::size_t maxBytes) {
  // A title is read up to 400 bytes, blanked, then cut to 200. A 64-character digest that starts
  // at byte 180 is therefore still whole when WithoutDigests looks for it.
  return std::string(ClipUtf8(WithoutDigests(form.ClippedText(field, 2 * maxBytes)), maxBytes));
}

}  // namespace

std::string CheckVersion(Call& call) {
  // A mismatch is an ordinary answer with an Ok status, not a refusal.
  return call.form.Text("release_version") == Cst::VERSION ? "Up to date." : "Version mismatch.";
}

std::string CheckUsername(Call& call) {
  // Nothing is reserved here: a name reported as available can be taken before the sign-up
  // arrives.
  const std::string name = call.form.ClippedText("username", Form::kShortText);
  if (!IsValidName(name)) return "Invalid name.";
  return FindCharacterNamed(call.db, name) ? "Not available." : "Available.";
}

std::string CreateUser(Call& call) {
  const std::string digest = call.form.Text("password");
  Require(IsDigest(digest) && digest != Sha256Hex(""), Status::BadRequest,
          "That is not a usable password.");
  const CharacterRow character = NewCharacterFromForm(call);
  Require(Contains(Cst::CHARACTERS_AT_START, character.skin), Status::BadRequest,
          "An account cannot start with that skin.");

  AccountRow account;
  account.email = call.form.TextOrEmpty("email", kMaxEmailBytes);
  account.created_at = call.now;
  account.last_version_played = Cst::VERSION;
  // The address is stored only while the option is on, so accounts made while it was off do not
  // count against it. The test for '' lets callers without a known address through instead of
  // matching them with one another.
  if (call.services.options.oneAccountPerAddress) {
    account.created_from = call.address;
    Require(!call.db.Exists("SELECT 1 FROM accounts WHERE created_from = ? AND created_from <> ''",
                            call.address),
            Status::Ok, "IP already has an account.");
  }
  // Comes after the checks, so that a refused sign-up costs no hash. If the hash is not there yet,
  // this leaves the handler by an exception, and Api::Handle runs the handler again from the top
  // once it is.
  account.password_hash = call.passwordWork.HashOf(digest);
  CreateAccount(call.db, account, character);
  return "User created successfully.";
}

// Anybody can claim a platform identity, and this server has nobody to ask whether the claim is
// true.
std::string LogInWithPlatform(Call&) {
  throw Refusal(Status::Forbidden,
                "This server cannot verify platform logins. Log in with your password.");
}

std::string LogInOrRefresh(Call& call) {
  // Matches the choice in Authenticator::Identify: a form with an id is identified by it, one
  // without by name.
  const bool isLogin = !call.form.Has("id");
  if (isLogin) BeginSession(call);
  // Built before the flags below are cleared, and returned as it was. The client so gets the news
  // of a level once, and the next record no longer has it.
  const UserData user = isLogin ? OwnRecordWithWorldBossReward(call) : OwnRecord(call);
  // The client announces a pet's new level whenever a record reports one.
  if (std::ranges::any_of(user.pets, &PetData::levelup)) {
    // Pets belong to the account, so `user_id` is the account's id here and not the character's,
    // as it is in the drafts table.
    call.db.Run(
        "UPDATE pets SET levelup = 0, breed_gained = 0, newSkill = '', upgradedSkill = '', "
        "upgradedSkillMastery = 0 "
        "WHERE user_id = ?",
        call.account.id);
  }
  return RecordText(user);
}

std::string IssueRoomTicket(Call& call) {
  // The room service knows players by account, so switching characters does not change the id
  // behind a ticket.
  std::string ticket = call.services.issueRoomTicket(std::to_string(call.account.id));
  Require(!ticket.empty(), Status::Unavailable, "The rooms are busy.");
  return ticket;
}

std::string SetCurrentRoom(Call& call) {
  const int room = call.form.Int("roomid", 1);
  std::string region = call.form.TextOrEmpty("region", kMaxWordBytes);
  // An empty region passes, since all_of holds for no letters; "eu" passes and "EU" is refused.
  Require(std::ranges::all_of(region, [](char letter) { return letter >= 'a' && letter <= 'z'; }),
          Status::BadRequest, "That is not a region.");
  call.services.presence.Enter(call.account.id, room, std::move(region), call.now);
  return "Room set.";
}

std::string SetDisconnected(Call& call) {
  EndPresence(call);
  return "Disconnected.";
}

std::string LogClientError(Call& call) {
  call.db.Run(
      "INSERT INTO error_reports (account_id, reported_at, title, description) VALUES (?, ?, ?, ?)",
      call.account.id, call.now, ReportText(call.form, "title", kMaxErrorTitleBytes),
      ReportText(call.form, "description", kMaxErrorTextBytes));
  // Runs after the insert so that the new report counts. LIMIT -1 means no limit in SQLite: with
  // 51 reports the subquery skips 50 and yields the oldest, and with 50 or fewer it yields
  // nothing.
  call.db.Run(
      "DELETE FROM error_reports WHERE id IN "
      "(SELECT id FROM error_reports WHERE account_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
      call.account.id, kErrorsKeptPerAccount);
  return "Logged.";
}

}  // namespace tharn::server
