// The session: who is logged in, and the requests that read or change that account.
//
//   const UserData& user = *LoginManager::Instance()->user;
//
// It outlives every scene, so a routine that must survive a scene load is started on it. Each group
// below has a source file of its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/lasting.h"
#include "game/data/user_data.h"

namespace tharn {

class Label;
class Pages;
class Player;
struct Answer;

// Works out a record's totals under this client's preferences.
void DeriveTotals(UserData& record);
// An account record with its totals. Null after a failed request or for anything else.
std::shared_ptr<UserData> ReadAccount(const Answer& answer);

class LoginManager : public Lasting<LoginManager> {
 public:
  // Null until the first login, and again after a logout. A refresh changes it in place; a login
  // or a switch of character replaces it.
  std::shared_ptr<UserData> user;
  bool loginSuccess = false;
  int versionConfirmed = 0;  // 1: up to date, -1: refused by the server, 0: not known yet

  Ref<Pages> pages;            // empty outside the menu scene
  bool isOpeningPage = false;  // the menu is being loaded for another page than the account sheet

  std::string roomIdBeforeLadder;  // where to return after a matched game
  std::vector<std::string> roomIdsCantRejoin;
  RoutineHandle specialCor;  // a reset of skills or masteries
  RoutineHandle moveAndStartDraftCor;

  // Logging in and out

  // The digest that stands for a password in every request.
  static std::string Encrypt(std::string_view password);

  void OnFirstFrame() override;
  // `password` counts only without an `encryptedPassword`. With `startGame` a survivor game begins
  // in place of the menu.
  Routine LoginCo(std::string login, std::string password, std::string encryptedPassword,
                  bool startGame);
  Routine SwitchChara(int charaId);
  void Disconnect();
  Routine CheckReleaseVersionCor();
  // Reports to the server. Passwords in either text are blanked.
  void ErrorLog(std::string_view title, std::string_view description);

  // The top menu; the same with the account sheet open; and the account screen in their place.
  void ShowMenu();
  void ShowCharacterAndMenu();
  void DisconnectedOutput();

  // Refreshing the account

  // `update_only` names the family of fields to take over, or all when empty; `tab` and `reload`
  // are for the sheet's redraw. UpdatePlayer starts the routine here and does not wait.
  void UpdatePlayer(std::string tab, std::string update_only = {}, std::string reload = {});
  Routine UpdatePlayerCo(std::string tab, std::string update_only = {}, std::string reload = {},
                         bool withOutput = true, bool withTharns = false);
  Routine UpdateTharns();

  // Other players

  // Fills the list with rows, and the first label around the list with the board's title.
  Routine OutputRanks(Ref<Object> playerList, std::string ladder, int playerRank, int howMany,
                      int myScore, int heat = 0);
  Routine InspectPlayer(int id);
  // Gives the answer to the unit and writes it into the record; either may be empty.
  Routine GetPlayerData(int id, Ref<Player> player, std::shared_ptr<UserData> userData,
                        int draft_id = -1);
  Routine CheckAvailablePlayers(Ref<Label> output, std::string gameType = {});

  int availablePlayers = -1;  // -1: not known
  std::vector<UserData> worldbossCurrentPodium;

  // The own account

  Routine ChooseBuildCor(std::string build);
  Routine CreateBuildCor();
  // -1 loads the running draft, and opens its offer if one is waiting.
  Routine LoadDraft(int draftId, bool withOutput);
  Routine GetSurvivorRuns(int heat, int limit);
  Routine DeleteCharaConfirmedCor(int target_id);
  Routine IncreaseDifficultyCor(int target_id);
  // Withdraws everything that has not sold from the market.
  Routine DeleteAllCor();
  // Buys a mod for a skill, or rerolls one; the other id is empty.
  Routine BuyModCor(std::string skill_id, std::string mod_id, std::string price = {});

  SurvivorRuns survivorRuns;

  // The platform's games service

  // For a platform that hands out server auth codes: logs in with its identity.
  void SendAuthCodeToServer(std::string authCode);

  std::string playstoreUsername, playstoreUserid, playstoreAuthcode;

 private:
  void BeginSession(std::shared_ptr<UserData> record);
  void OnLoginSuccess(bool startGame);
  bool ShowRefusal(const std::string& answer);
  void FailLogin(const Answer& answer);
  void ApplyDeathBlock();
  // The server reports a pet's news in one reading of the account only, so it is kept from there,
  // whatever the refresh copies, until the menu can tell it.
  void NotePetNews(const UserData& record);
  void ShowPetUpgrades();
  void ShowWorldbossReward();

  void RedrawAccount(const std::string& tab, const std::string& reload, bool withOutput);
  void FollowRecordedRoom();

  void ReturnToMainCharacter();

  Routine SignInToPlatform();
  Routine LoginAndroidCo();
  Routine AddFriendsFromPlaystore();

  std::optional<float> lastCheckAvailablePlayers_;
  std::vector<std::string> platformFriends_;
  std::vector<PetData> petNews_;
};

}  // namespace tharn
