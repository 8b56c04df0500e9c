// A player's row in a ranking or on a podium. Pressing it opens the account behind it, if any.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "engine/scene/component.h"

namespace tharn {

class Image;
class Label;
struct UserData;

class UiPlayerInGame : public Component {
 public:
  Ref<Label> state;  // the value
  Ref<Label> nameTag;
  // A template may do without these.
  Ref<Label> rankText;
  Ref<Image> spriteRenderer;
  Ref<Object> auraUkognos, auraLight, auraHardcore;

  int id = -1;

  // `player` may be null. `myId` marks the viewer's own row, and `rankIndex` colours the value as
  // that mastery; -1 for neither.
  void Output(const UserData* player, std::string value, std::string rank, int myId, int rankIndex);
  // An empty `rank` leaves the place shown as it was.
  void OutputDPSMeter(std::string playerName, std::string value, std::string rank,
                      std::string_view myUsername);
  void Inspect();

  void OnPointerPress() override { Inspect(); }

 private:
  void MarkAsMine(bool mine);

  std::optional<Color> plainColor_;
};

}  // namespace tharn
