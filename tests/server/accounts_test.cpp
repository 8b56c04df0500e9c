/*
 * Posts account requests to a test server and judges the answers by their body or status, by the
 * record that a refresh returns, or by the database itself. The fixture's helpers fill in a valid
 * request, so that a test names just the fields it is about. Where requests alone would not lead
 * to a state, or not soon, the tests write it to the database with SQL and then go on with
 * requests. GoogleTest builds the fixture anew for each test, so accounts made in one are not met
 * in the next; the last test makes a server of its own because it needs other host options.
 */
#include <algorithm>

#include "server/accounts/names.h"
#include "test_server.h"

namespace tharn::server {
namespace {

class Accounts : public testing::Test, public TestServer {
 protected:
  // The password travels as a digest, so a test of bad passwords replaces the whole digest, not
  // the text behind it.
  Response Create(const std::string& name, const std::string& skin = "Diana",
                  std::string digest = Sha256Hex("secret")) {
    return Post("login_create_user", {{"username", name}, {"skin", skin}, {"password", digest}});
  }
  Response LogIn(const std::string& name, const std::string& digest) {
    return Post("login", {{"username", name}, {"password", digest}, {"version", "2.1.1"}});
  }
  // The defaults go in front of the caller's fields. A caller that passes the skin Talos therefore
  // sends skin twice, Lila first and Talos last, and counts on the last one being read.
  Response CreateCharacter(const Hero& owner, Fields fields) {
    fields.insert(fields.begin(), {{"mainUserId", owner.id},
                                   {"password", owner.digest},
                                   {"username", "Extra"},
                                   {"skin", "Lila"}});
    return Post("login_create_chara", fields);
  }
  // Writes the row directly and returns its id. The amount 0.15 has no exact binary form, so a
  // test that reads it back unchanged also shows that the float survives the database and the
  // reply.
  int GiveItem(const Hero& owner, const std::string& slot, bool sold = false) {
    Item item;
    item.user_id = owner.id;
    item.slot = slot;
    item.deleted = sold;
    item.mod_amount1 = 0.15f;
    return db.Insert("items", item);
  }
};

TEST_F(Accounts, AFreshAccountIsReadyForItsFirstRun) {
  const Hero hero = NewAccount("Grukk", "Uruk");
  const UserData user = Refresh(hero);

  EXPECT_GT(user.id, 0);
  // The first character's id serves as the id of the whole account, and it starts out as the
  // selected one.
  EXPECT_EQ(user.main_id, user.id);
  EXPECT_EQ(user.selected_chara_id, user.id);
  EXPECT_EQ(user.main_username, "Grukk");
  EXPECT_EQ(user.password, hero.digest);
  EXPECT_EQ(user.last_version_played, "2.1.1");
  EXPECT_FALSE(user.is_old_system);
  EXPECT_TRUE(user.has_unlocked_modes);
  EXPECT_EQ(user.draft_id, -1);
  EXPECT_GT(user.maxHealth, 0);
  EXPECT_EQ(user.health, user.maxHealth);
  for (const int one :
       {user.level, user.difficulty, user.available_difficulty, user.current_build, user.pet_slots,
        user.number_of_builds, user.skin_tokens, user.can_play_survival, user.can_play_worldboss}) {
    EXPECT_EQ(one, 1);
  }
  ASSERT_EQ(user.characters.size(), 1);
  EXPECT_EQ(user.characters[0].skin, "Uruk");

  std::string skills;
  for (const SkillData& skill : user.equippedSkills)
    skills += fmt::format("{}:{} ", skill.slotEquipped, skill.skillName);
  // Each entry is followed by a blank, the last one too, and the text fixes the order of the list
  // as well as its contents.
  EXPECT_EQ(skills, "0:Teleport 1:Slash 2:Charge 3:Bloody Bite 4:Crush ");
}

TEST_F(Accounts, NamesAreCheckedAsTheyAreCreated) {
  // One name belongs to an account's first character and one to an extra character, so the last
  // loop shows that both kinds are taken.
  NewCharacter(NewAccount("Taken"), "Second");
  const auto check = [&](const std::string& name) {
    return Post("login_check_username", {{"username", name}}).body;
  };

  // Lengths run from 3 to 12 and count characters, not bytes: the last name here has 12 letters
  // but takes 24 bytes in UTF-8. Below, Ab is one too short and the thirteen characters one too
  // long.
  for (const char* name : {"Abc", "Twelve chars", "O'Neil-2", "Zoë", "勇者さん", "Дианадианади"}) {
    // The check comes before the creation, which takes the name.
    EXPECT_EQ(check(name), "Available.") << name;
    EXPECT_EQ(Create(name).body, "User created successfully.") << name;
  }
  for (const char* name :
       {"Ab", "Thirteen char", "<b>Bold", "{0}x", " Taken", "...", "a\nb", "ab\u200bc", "a,b"}) {
    EXPECT_NE(check(name), "Available.") << name;
    EXPECT_EQ(Create(name).status, Status::BadRequest) << name;
  }
  // The same letters in another script or case, and letters that are drawn alike.
  for (const char* name : {"Taken", "tAKEN", "Second", "Таken", "ТАКЕN", "Sec0nd"}) {
    EXPECT_NE(check(name), "Available.") << name;
    EXPECT_EQ(Create(name).body, "Username already exists.") << name;
  }
}

TEST_F(Accounts, ANameThatLooksTheSameFindsTheSamePlayer) {
  const Hero alice = NewAccount("Alice");
  const Hero boris = NewAccount("Boris");
  // A refused lookup becomes 0, which cannot be mistaken for a player since ids start above it.
  const auto found = [&](const std::string& name) {
    const Response answer = Post(boris, "other_player_info", {{"name", name}});
    return answer.Ok() ? Parsed<UserData>(answer).id : 0;
  };
  // These spellings swap in Cyrillic letters, change the case, or put a capital i where the l
  // belongs.
  for (const char* name : {"Alice", "ALICE", "Аlice", "AIice", "Аliсе"}) {
    EXPECT_EQ(found(name), alice.id) << name;
  }
  EXPECT_EQ(found("Alicia"), 0);
  EXPECT_EQ(Post(boris, "friends_add", {{"name", "Аlice"}}).body, "Friend added.");
  EXPECT_EQ(Parsed<UserData>(LogIn("AIice", alice.digest)).id, alice.id);
}

// Two characters may have been named alike before such names were refused.
TEST_F(Accounts, OfTwoNamedAlikeEachKeepsItsOwnSpelling) {
  const Hero first = NewAccount("Alice");
  const Hero second = NewAccount("Second");
  // Creation would refuse this name, so it is written into the table. Both rows now share the key
  // of Alice, while the stored spellings differ in their first letter, which is Cyrillic here.
  db.Run("UPDATE characters SET username = 'Аlice', name_key = ? WHERE id = ?", NameKey("Alice"),
         second.id);
  // An exact spelling decides first. The last spelling below is neither player's own and matches
  // both by key, so it goes to the first account.
  EXPECT_EQ(Parsed<UserData>(LogIn("Аlice", second.digest)).id, second.id);
  EXPECT_EQ(Parsed<UserData>(LogIn("alice", first.digest)).id, first.id);
  EXPECT_EQ(Parsed<UserData>(LogIn("AIice", first.digest)).id, first.id) << "the older one";
  EXPECT_EQ(Create("ALICE").body, "Username already exists.");
}

TEST_F(Accounts, CreationRefusesBadSkinsAndPasswords) {
  const std::string before = Snapshot();
  EXPECT_EQ(Create("Anna", "Skelli").status, Status::BadRequest);
  // The digest of an empty password has the right form, so it must be refused for what it stands
  // for; the next one is no digest at all.
  EXPECT_EQ(Create("Anna", "Diana", Sha256Hex("")).status, Status::BadRequest);
  EXPECT_EQ(Create("Anna", "Diana", "in the clear").status, Status::BadRequest);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(Accounts, LoginRefusesWithSentencesAndRefreshWithAStatus) {
  const Hero hero = NewAccount("Anna");
  // A login by name answers a wrong password with status Ok and a sentence in the body, so a
  // caller has to read the body. A login by id answers with the status instead.
  const Response wrongPassword = LogIn("Anna", Sha256Hex("guess"));
  EXPECT_TRUE(wrongPassword.Ok());
  EXPECT_EQ(wrongPassword.body, "Invalid Password.");
  EXPECT_EQ(LogIn("' OR 1=1 --", hero.digest).body, "Invalid Username.");
  EXPECT_EQ(Post("login", {{"id", hero.id}, {"password", Sha256Hex("guess")}}).status,
            Status::Unauthorized);
}

TEST_F(Accounts, LoginForgetsTheRoomOfTheLastSession) {
  const Hero hero = NewAccount("Anna");
  EnterRoom(hero, 123456);
  // Refreshing keeps the room and logging in by name clears it, so the refresh has to be checked
  // first.
  EXPECT_EQ(Refresh(hero).current_roomid, 123456);
  EXPECT_EQ(Parsed<UserData>(LogIn("Anna", hero.digest)).current_roomid, 0);
}

TEST_F(Accounts, ASecondCharacterPlaysTharnsSharesGoldAndIsRememberedAsSelected) {
  const Hero main = NewAccount("Anna");
  // Gold is kept on the account, which is why the second character finds the same 70.
  db.Run("UPDATE accounts SET gold = 70");
  const int id = std::stoi(CreateCharacter(main, {}).body);

  const auto user = Parsed<UserData>(Post("switch_chara", {{"id", id}, {"password", main.digest}}));
  EXPECT_TRUE(user.is_old_system);
  EXPECT_EQ(user.gold, 70);
  // A fresh account has one token, and creating the character has spent it.
  EXPECT_EQ(user.skin_tokens, 0);
  EXPECT_EQ(user.main_username, "Anna");
  EXPECT_EQ(user.characters.size(), 2);
  EXPECT_EQ(user.equippedSkills.at(4).skillName, "Grapple");
  EXPECT_EQ(Parsed<UserData>(LogIn("Anna", main.digest)).id, id);
}

TEST_F(Accounts, CharacterCreationHasLimits) {
  const Hero main = NewAccount("Anna");
  for (const Field& choice :
       Fields{{"skin", "Talos"}, {"skin", "Nobody"}, {"difficulty", 2}, {"hardcore", 1}}) {
    EXPECT_FALSE(CreateCharacter(main, {choice}).Ok()) << choice.name;
  }
  // None of the four refusals above may cost the token, which the next creation needs.
  EXPECT_EQ(Refresh(main).skin_tokens, 1);

  NewCharacter(main, "Second");
  EXPECT_EQ(CreateCharacter(main, {}).status, Status::Conflict) << "no token";
  for (int i = 3; i <= 8; ++i) NewCharacter(main, fmt::format("Number {}", i));
  // Anna, Second and Number 3 to Number 8 make eight characters. With a token back in hand and the
  // name Extra still unused, the Conflict can come from the count alone.
  db.Run("UPDATE accounts SET skin_tokens = 1");
  EXPECT_EQ(CreateCharacter(main, {}).status, Status::Conflict) << "no room";
}

TEST_F(Accounts, OnlyOwnExtraCharactersCanBeDeletedAndRefusalsAreErrors) {
  const Hero main = NewAccount("Anna");
  const Hero extra = NewCharacter(main, "Extra");
  const Hero stranger = NewAccount("Boris");
  // The item belongs to the account and is worn by the extra character, so deleting the wearer
  // must put it back into the inventory, not delete it.
  db.Run("INSERT INTO equipment VALUES (?, 1, 'helm', 0, ?)", extra.id, GiveItem(main, "helm"));
  // The character to be deleted is made the selected one, so that the selection has to fall back
  // to the first character.
  Post("switch_chara", {{"id", extra.id}, {"password", main.digest}});

  EXPECT_EQ(Post(stranger, "delete_chara", {{"target_id", extra.id}}).status, Status::Forbidden);
  EXPECT_EQ(Post(extra, "delete_chara", {{"target_id", main.id}}).status, Status::Forbidden);
  EXPECT_TRUE(Post(extra, "delete_chara", {{"target_id", extra.id}}).Ok());
  EXPECT_EQ(Post(main, "delete_chara", {{"target_id", extra.id}}).status, Status::NotFound);

  const UserData user = Refresh(main);
  EXPECT_EQ(user.selected_chara_id, main.id);
  EXPECT_EQ(user.characters.size(), 1);
  EXPECT_EQ(user.inventoryItems.size(), 1);
}

TEST_F(Accounts, AHigherDifficultyStartsTheTharnsOver) {
  const Hero extra = NewCharacter(NewAccount("Anna"), "Extra");
  const Fields target = {{"target_id", extra.id}};
  EXPECT_NE(Post(extra, "increase_difficulty", target).body, "Difficulty increased.");

  db.Run("UPDATE characters SET tharn = 65 WHERE id = ?", extra.id);
  EXPECT_EQ(Post(NewAccount("Boris"), "increase_difficulty", target).status, Status::Forbidden);
  EXPECT_EQ(Post(extra, "increase_difficulty", target).body, "Difficulty increased.");
  // The first increase put tharn back to 0, so asking again at once is refused.
  EXPECT_NE(Post(extra, "increase_difficulty", target).body, "Difficulty increased.");
  const UserData user = Refresh(extra);
  EXPECT_EQ(user.difficulty, 2);
  EXPECT_EQ(user.tharn, 0);
}

TEST_F(Accounts, TheRecordSortsBelongingsIntoItsLists) {
  const Hero hero = NewAccount("Anna");
  const int worn = GiveItem(hero, "artifact");
  const int carried = GiveItem(hero, "helm");
  const int sold = GiveItem(hero, "boots", true);
  // The helm is worn in build 2 while build 1 is the current one, so the record lists it as
  // carried, not as equipped.
  db.Run("INSERT INTO equipment VALUES (?1, 1, 'artifact', 2, ?2), (?1, 2, 'helm', 0, ?3)", hero.id,
         worn, carried);
  ModData mod;
  // Both mods name the skill by id. The first is stored before a choice is made and lands in
  // emptyMods, the second is listed under its skill.
  mod.skill_id = Refresh(hero).equippedSkills[1].id;
  db.Insert("mods", mod);
  mod.chosen = "power";
  db.Insert("mods", mod);

  const UserData user = Refresh(hero);
  ASSERT_EQ(user.equippedItems.size(), 1);
  EXPECT_EQ(user.equippedItems[0].subslot, "2");
  EXPECT_EQ(user.equippedItems[0].equipped, 1);
  EXPECT_EQ(user.equippedItems[0].mod_amount1, 0.15f);
  ASSERT_EQ(user.inventoryItems.size(), 1);
  EXPECT_EQ(user.inventoryItems[0].id, carried);
  EXPECT_EQ(user.soldItems.at(0).id, sold);
  EXPECT_EQ(user.equippedSkills[1].mods.size(), 1);
  EXPECT_EQ(user.emptyMods.at(0).skill_name, "Fireball");
}

TEST_F(Accounts, APetsNewLevelIsReportedOnceAndOnlyToItsOwner) {
  const Hero hero = NewAccount("Anna");
  PetData pet;
  pet.user_id = hero.id;
  pet.levelup = 1;
  db.Insert("pets", pet);
  // A look by another player must not use up the news. The owner's first refresh reports the level
  // and clears it, so the second one reads 0.
  Post(NewAccount("Boris"), "inspect_player", {{"target_id", hero.id}});
  EXPECT_EQ(Refresh(hero).equippedPets.at(0).levelup, 1);
  EXPECT_EQ(Refresh(hero).pets.at(0).levelup, 0);
}

TEST(HostOptions, LimitAccountsAndChooseTheProgression) {
  TestServer server({.extraCharacters = Progression::Survivor, .oneAccountPerAddress = true});
  EXPECT_FALSE(
      server.Refresh(server.NewCharacter(server.NewAccount("Anna"), "Extra")).is_old_system);

  const Fields second = {
      {"username", "Boris"}, {"skin", "Uruk"}, {"password", Sha256Hex("secret")}};
  EXPECT_EQ(server.Post("login_create_user", second).body, "IP already has an account.");
  // The same fields pass from another address, so the refusal above was due to the address and not
  // to the name, skin or password.
  server.address = "127.0.0.2";
  EXPECT_EQ(server.Post("login_create_user", second).body, "User created successfully.");
}

}  // namespace
}  // namespace tharn::server
