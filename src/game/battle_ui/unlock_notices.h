// What a finished game has unlocked, or else which tip it is time for.
#pragma once

#include <optional>
#include <string>

namespace tharn {

struct UserData;

struct UnlockNotice {
  std::string title;
  std::string details;
  bool isTip = false;
  // For a mode: its key, and the button action that tries it.
  std::string mode;
  std::string action;
};

struct FinishedGame {
  std::string mode;  // "tharn" or "survivor"
  bool won = false;
  std::string reward;
  bool usesJoystick = false;
};

// Where several apply it gives the last. The preferences remember every mode that was due, so each
// is announced once on a device.
std::optional<UnlockNotice> CheckUnlocks(const UserData& account, const FinishedGame& game);

}  // namespace tharn
