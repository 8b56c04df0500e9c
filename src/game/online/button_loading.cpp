/*
 * Swaps a button's title between its own text and a waiting or loading text at the end of each
 * frame, depending on whether the collider is enabled.
 */
#include "game/online/button_loading.h"

#include "base/lists.h"
#include "engine/physics/collider.h"
#include "engine/text/label.h"
#include "game/localisation/texts.h"
#include "game/menu/pages.h"
#include "game/online/login_manager.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

bool WaitsForSomeone() {
  const auto& rooms = Use<rooms::Client>();
  const Ref<Pages> pages = LoginManager::Instance()->pages;
  // In a room a guest waits for the master, and a master just while a friend is awaited.
  return rooms.InRoom() && (!rooms.IsMaster() || (pages && Contains(pages->playButtonsDisabledReasons,
                                                                    "WaitingForFriend")));
}

}  // namespace

void ButtonLoading::OnLateFrame() {
  if (!title) title = Self().Child("Title")->Get<Label>();
  if (!myCollider) myCollider = Get<Collider>();

  // A title that differs from the one written last frame comes from other code and becomes the new
  // original. On the first frame a preset originalTitle wins.
  const bool rewritten = shown_ ? title->text != *shown_ : originalTitle.empty();
  if (rewritten) originalTitle = title->text;
  if (myCollider->IsEnabled()) {
    title->text = originalTitle;
  } else {
    title->text = WaitsForSomeone() ? Texts::Instance().waiting : Texts::Instance().loading;
  }
  shown_ = title->text;
}

}  // namespace tharn
