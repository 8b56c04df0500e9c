// Every text that a player can read, as one member per key, so that a misspelt key does not
// compile. The wording is in content/texts/. To add a text, name it under its topic here and give
// it a line in english.json.
//
// This header needs no engine, so the skill rules can word their descriptions with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/record.h"

// Declares members of one type and lists them as the fields of the record.
#define THARN_TEXT_KEYS(Type, ...) \
  Type __VA_ARGS__;                \
  THARN_RECORD(__VA_ARGS__)

namespace tharn {

using TextList = std::vector<std::string>;

// Texts by an English identifier, such as the name of a shop article.
struct TextMap : OrderedMap<std::string, std::string> {
  // Identifiers may come from the server, so one without a text stands for itself.
  std::string operator[](std::string_view id) const { return Get(id, std::string(id)); }
};

// Words that many screens share.
struct CommonTexts {
  THARN_TEXT_KEYS(std::string,
                  // Waiting
                  loading, waiting,
                  // Progress
                  tharn, tharns, start,
                  // Stats
                  health, power, range, area, cdReduction, movespeed,
                  // Labels
                  level, tier, difficulty, hardcore, special, stage, beta, delete_, cancel)
};

// Logging in, and choosing or making a character.
struct AccountTexts {
  THARN_TEXT_KEYS(std::string,
                  // Account screen
                  enter, createHero, login, chooseSkin1, chooseSkin2, chooseName, choosePassword,
                  enterEmail, emailInfo, skip, minChar, notEmpty, nameUnavailable, invalidEmail,
                  tagline, heroName, password, emailAddress, back, pointerHint, joystickHint,
                  changeInOptions, noConnection,
                  // Server messages
                  serverDown, reconnect, availableSteam, staysAfterBeta, youSeemToEnjoy1,
                  maybeLater, leaveComment, resetPassword, resetPasswordSteam,
                  // Updates and quitting
                  newVersionAvailable, update, quit, loadingNotFinished, restartSteam, ok,
                  // Character tiles and creation
                  characters, New, newCharaDetails, newCharaDetails2, dead, deadDetails, youDied,
                  sureToDelete, affinityDetails, standard, difficulty1, difficulty2,
                  hardcoreDescription, hardcoreLocked, playAgain)
};

// The pages of the main menu.
struct MenuTexts {
  THARN_TEXT_KEYS(std::string,
                  // Menu bar
                  inventory, gameModes, friends, shop, market, skins, news, newsEN, bugs, bugsEN,
                  options, logout,
                  // Mode pages
                  aNewFight, bestPlayers, bestPlayersToday, oncePerDay, wellGoodLuck, upTo8,
                  fightTogether, fightEachOther, availablePlayers, tryAgainTomorrow, done,
                  endTraining, readyToChoose, isDefeated, backToMenu, abandon,
                  // Acts
                  act, lucisCourt, galciusLair, nightlyChaos, reward, unlockAct2, unlockAct3,
                  // Drafts and ladder invitations
                  newDraft, createNew, draftPrice, draftStage, joinPlayers, join, notThisSession,
                  notThisTime,
                  // Friends
                  addFriend, friendsName, invite, spectate, inYourGroup, invited, page,
                  invitedToJoin, accept, inspect, disc, ready, deny,
                  // Groups, the queue and the world boss reward
                  server, lowerVersion, tooHighTharnYou, tooHighTharnMe, pleaseInviteFriend,
                  thankYouForYourHelp, yourRankWas, searchingForPlayers, willStartSoon,
                  // Shop and skins
                  off, select, selected, buyItemWithGold, token, mastery, auraCanBeUsed,
                  betaExclusive, betaExclusiveDescription,
                  // Purchases
                  buyItemWith, buyBuilds, masteryDialog2, masteryDialog1,
                  // Market
                  marketExplained, anySlot, anySkill, onlyMySkills, maxPrice, named,
                  // News and bug board
                  reportABug, pleaseVote, pleaseDescribe1, pleaseDescribe2, add, bugExample1,
                  bugExample2, aboutMe, newsIntro,
                  // Captions of the pages, and what they say when they are empty
                  noFriends, noListings, noNews, noBugs, notFixed, filters, auras, needToken,
                  increaseDifficulty, gameplay, sound, general, fullScreen, changeRegion,
                  communityChat, rebindHint,
                  // Options
                  muteMusic, unmuteMusic, muteAll, unmuteAll, close, space, restartToApply)
};

// The account sheet and its pets.
struct SheetTexts {
  THARN_TEXT_KEYS(std::string,
                  // Tabs, slots and drop zones
                  activeSkills, skills, ultimate, breaker, items, sold, sell, buy, buyTickets,
                  reshape, unlockActText, stopInspecting, inText, toSkills, rareMastery,
                  replaceSkill, gold, confirm, feedAll, deleteAll,
                  // Captions of the sheet and the skill card
                  autocast, builds, buildsExplained, pets, castTime, cooldown, duration,
                  // Skill slots and builds
                  levelup, fullAuto, mods, outsideHelp, ring, getGoldBack, cantBeBreaker,
                  // Pets
                  breedsLeft, canBreed, noBreed, mealsLeft, mealsInShop, newSkillOnLevelup,
                  learnParentSkillOnLevelup, willHatchIn, youCanHelpHatch, hasHatched, itsATierX,
                  leveledUp, itLearned, fromItsParents, itIsAbleToBreed, breed, breedingScreen,
                  canLearnAnySkill, needsEat, xpNeededForLevelup, existsSince, feedAPetBy, gainedXp)
};

// Item titles and the words that their tooltips are assembled from.
struct ItemTexts {
  THARN_TEXT_KEYS(std::string,
                  // Rarities and medals
                  uncommon, rare, epic, astrine, legendary, heroic, successful, unimpressive,
                  failed, failedThisTharn,
                  // Titles
                  of, helm, chest, gloves, boots, weapon, pants, necklace,
                  // Tooltips
                  yourSkillsStats, betterLoots, equipped, to, set, statsValue, artifact, value,
                  // Stats, set bonuses and mods
                  blockedFireDamage, blockedElectricDamage, critDamage, instance, instances,
                  glaciusTouch, invisible, to2, canReviveOtherPlayers, biggerSkin, heals,
                  respawnTime, wbDuration, allSkills, projectiles, readyFaster, globalBuffs,
                  physicalSkills, magicSkills, lowHealth, delay, imune, stun, buffDurations, each,
                  castspeed, drop, drops, lifesteal, damage, total, when, on, cuts, buffValues,
                  allDurations,
                  // Unique items
                  windwhisperBolts, gravitysFavor, arcaneForesight, tidalpushTalisman,
                  eternalHourglass, tearOfTheWorldTree, curseweaversGrimoire, voidgazeMask,
                  sharpstarHandle, rubyredHeart, prismaticTalisman, sabertoothPendant, shako,
                  frostburn, etherealWeave, stonesOfJordan, sacredArmor, warTravelers, thunderFury,
                  worldTreeBranch, emeraldMercy, frostbite, crystalis, protectorOfFlame, emberheart,
                  gorgonsGaze, nucleus, skyrender, voidslayer, minosVerdict, worldbreaker,
                  bulwarkOfTheAncients, worldTreesAegis, swiftSting, daggerOfEscape, hellsTrident,
                  soulReaver, starweaver, avada)
};

// Skill names and the words that their cards are assembled from.
struct SkillTexts {
  THARN_TEXT_KEYS(
      std::string,
      // Names
      teleport, dodge, meteor, fireball, fireTrap, detonate, vortex, bolt, lightningWall, implode,
      staticField, frostNova, blizzard, hellfire, icePike, arcticMist, heal, cleave, crush, slash,
      bloodyBite, kick, charge, jumpAttack, grapple, shield, wildfireRush, smoke, electricShield,
      poisonCloud, darkMatter, sting, spiral, surge,
      // Types
      ice, fire, electric, cut, force, buff, debuff, movement, projectile, physical, magic, hybrid,
      // Description words
      slow, knockback, blocks, blocked, pierce, instantCast, instinct, breaks, knockbacks, stuns,
      slows, lasts, hitsEvery, hitsEverythingAround, perMeterTraveled, smallEnemies, times, canHit,
      usableDuringOtherCasts, dodgesProjectiles, damagesYourselfAt, physicalDamage, magicDamage,
      piercing, travelsFaster, backToYou, biggerRange, biggerArea, damagesMoreOften, invisibility,
      during, noAutocast,
      // Lines of single skills
      teleportsYouInDirection, teleportsYouToTarget, jumpsAway, boostOfSpeed, combinesJumpAndAttack,
      jumpBehindTarget, slashesFirstEnemy, slashesThroughEveryEnemy, moreMovespeed, moveFaster,
      moveEvenFaster, attractsEnemiesToCenter, lessTimeBetweenDrops, trapThatExplodesOnContact,
      activatesFaster, blocksAndStunsEnemies, explodesAtTheEnd, catchesEnemies, multiHit,
      // Cards
      newSkill, cantReshape, all, next, affinity, areYouSure, masteries,
      // Choosing a skill
      chooseSkillDialog, upgradeASkill, chooseLater, testSkills, reroll, rerollFor)
};

// The battle screen and the results that follow it.
struct BattleTexts {
  THARN_TEXT_KEYS(
      std::string,
      // HUD
      tapOnYourSkills, joystickWill, howToPlay, clickToMove, keysToCast, gameMenu, backToGame,
      autocasts, stop, flipScreen, inGame, click,
      // Podiums
      podiumTitle1, podiumTitle2, podiumsDialog1Skipped, podiumsDialog2Skipped,
      podiumsDialog1Helped, podiumsDialog2Helped, podiumsDialog1Survival, podiumsDialog2Survival,
      podiumsDialog1Arena, podiumsDialog1Competitive, podiumsDialog1WB, podiumsDialog1Tharn,
      quickestEver, podiumsDialog2TharnFirst, podiumsDialog2Tharn, podiumsDialog2TharnTimeMore,
      podiumsDialog2TharnTimeLess, podiumsDialog2TharnHealth, podiumsDialog2TharnFailed,
      podiumsDialog2TharnFailedNoOther,
      // Rankings
      congratsActI, congratsActIDesc, tharnRanking, attempts, time, finalUnlocks1, finalUnlocks2,
      score, didYouKnowPointer, worldRankingForAct1, unlockedAt, workInProgress,
      // Survivor and survival
      finishedStage, youUnlocked, yourBest, totalTime, newPersonalBest, personalBest,
      yourBestSoloGames, checkpoint, noHitStageBonus, noHitBonus,
      // Draft
      wowNoHit, extraReroll, congratulationsBeatingDraft, finishedTheDraft, fullHeal, extraSlot,
      tickets,
      // Loot
      thanks, lootsDialogWB, errorGrellNotified, equip, checkSoldTab, mfWhenLooted,
      amazingYouFoundEgg, haveAPotion, lookForMod, sellAllUnequipped,
      // Skipping a Tharn
      skipTharnDialogKeepTrying, skipTharnDialogNopeB, skipTharnDialog, skipTharnDialog1,
      skipTharnDialogForced, skipTharn, skipTharnDialogNope, skipTharnDialogPayGold,
      // Small talk
      okThanks, startTharn, askForHelpDialog1, askForHelpDialog2, talosDialog1, talosDialog2,
      // Tips
      didYouKnowFullAuto, didYouKnowDoubleTap1, didYouKnowDoubleTap2, didYouKnowStayPressed,
      didYouKnowCrits, didYouKnowMoveSkills, rightClick,
      // Unlocks
      unlockedUltimate1, unlockedUltimate2, unlockedBreaker1, unlockedBreaker2, unlockedSlot1,
      unlockedSlot2, unlockedDraft1, unlockedDraft2, unlockedSurvival1, unlockedWorldboss1,
      unlockedCompetitive1, unlockedArena1, tryItNow, unlockedGameMode2, unlockedTrainingGrounds1,
      // Headings and hints of the results, the draft and the modes' pages
      victory, defeat, rewardsTitle, achievementsTitle, petsTitle, rankUp, growStronger,
      didYouKnowTitle, unlockedHeading, inspectLoot, petFood, compareWithNow, draftPickOne,
      draftOver, draftPathTitle, draftPicksTitle, nextEnemies, backToModes, noRunsYet)
};

struct TextLists {
  THARN_TEXT_KEYS(TextList,
                  // By position in Cst::GAMEMODES_TO_INDEX
                  gameModesList,
                  // Lines to pick from at random; never empty
                  defeatDialog, lootsDialog, lootsFailDialog, statGainDialog, congratsDialog)
};

struct TextMaps {
  THARN_TEXT_KEYS(TextMap,
                  // Shop, skins and options
                  shopTitle, shopDescription, shopTypes, skinTitle, skinDescription, shopInnerText,
                  optionsLabels,
                  // Read through the builders of Texts
                  abilityNames, abilitySentences, itemFlavors)
};

// Keys that are empty in every language. The options' words are entries of `optionsLabels`.
struct BlankTexts {
  std::string active, detailedSkills, hideAura, muteUI, yes, no, left, right, joystick, pointer,
      shortcuts, oneTimeUse, critical, skipTharnDialog2, upgrades, goldCanBuy;
  TextMap skinBonuses, optionsNames;
};

// The topics that a language file fills.
template <class... Topics>
struct TextTopics : Topics... {
  void ForEachTopic(auto visit) { (visit(static_cast<Topics&>(*this)), ...); }
};

struct TextKeys : TextTopics<CommonTexts, AccountTexts, MenuTexts, SheetTexts, ItemTexts,
                             SkillTexts, BattleTexts, TextLists, TextMaps>,
                  BlankTexts {};

}  // namespace tharn
