// While it is shown in the menu, asks the server whether a group is waiting for players, and
// invites the player to join it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace tharn {

struct Sprite;

class LadderChecks : public Component {
 public:
  std::vector<std::string> refusedGameTypes;  // until the menu is loaded again
  const Sprite* pveImage = nullptr;
  const Sprite* pvpImage = nullptr;

  void OnShow() override;

 private:
  Routine CheckLadder();
  Routine CheckLadderCor();
  void Invite(const std::string& gameType, const std::string& groupId);
};

}  // namespace tharn
