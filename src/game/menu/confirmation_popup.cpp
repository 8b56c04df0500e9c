/*
 * Shows one question at a time in a shared popup. Output replaces the text, picture and buttons of
 * the question before, and Close only hides the popup, so the `variation` fields stay readable for
 * actions already started.
 */
#include "game/menu/confirmation_popup.h"

#include "engine/render/image.h"
#include "engine/text/label.h"
#include "engine/ui/controls.h"
#include "game/localisation/texts.h"
#include "game/online/login_manager.h"

namespace tharn {
namespace {

constexpr const char* kScheduledClose = "Close";

}  // namespace

void ConfirmationPopup::OnCreate() {
  if (ClaimInstance()) close->clicked.Connect(Ref(this), [this] { Close(); });
}

void ConfirmationPopup::Output(std::string descr, const Sprite* img, std::optional<Choices> actions,
                               float time, int minimumGold) {
  image->sprite = img;
  border->SetActive(img != nullptr);
  description->text = std::move(descr);
  description->align = img ? Align::Left : Align::Center;

  const std::shared_ptr<UserData> user = LoginManager::Instance()->user;
  // A negative minimum means no price. From 0 up a logged-in user is required, even if the cost is
  // nothing.
  const bool affordable = minimumGold < 0 || (user && user->gold >= minimumGold);
  buttonListZone->DestroyChildren();
  for (const Choice& choice : actions.value_or(Choices{{Texts::Instance().close, {}}})) {
    AddButton(choice, affordable);
  }

  popup->SetActive(true);
  close->interactable = true;
  close->SetActive(true);
  // A close still pending from an earlier question would otherwise shut this one early.
  CancelCalls(kScheduledClose);
  if (time > 0) CallLater(kScheduledClose, time, [this] { Close(); });
}

void ConfirmationPopup::AddButton(const Choice& choice, bool affordable) {
  auto& button = Instantiate<PushButton>(buttonPrefab, {buttonListZone});
  button.Self().FindInChildren<Label>()->text = choice.label;
  button.interactable = affordable || !choice.action;
  // A given action replaces the closing, so it must call Close itself, as the confirmed actions
  // do.
  button.clicked.Connect(Ref(this), choice.action ? choice.action : [this] { Close(); });
}

void ConfirmationPopup::Close() {
  CancelCalls(kScheduledClose);
  popup->SetActive(false);
}

}  // namespace tharn
