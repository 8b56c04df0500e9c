// The page of the draft: the running draft's character, or else the ranking and a way to begin.
#pragma once

#include "game/menu/mode_page.h"

namespace tharn {

class ShowPlayer;

class Page_Draft : public ModePage {
 public:
  Ref<Object> introduction;  // all that is shown while no draft is running
  Ref<ShowPlayer> showDraftPlayer;

  void ResetOutput();
  // With `skipLoading` it goes by the draft that is loaded already.
  Routine Output(bool skipLoading);
  // The host passes -1 twice. Its partner is then told the host's id and draft.
  Routine StartDraft(int otherPlayer, int other_player_draft_id);

  void OnShow() override { StartRoutine(Output(false)); }

 private:
  void ShowDraftOrOffer();
  void OfferNewDraft();
};

}  // namespace tharn
