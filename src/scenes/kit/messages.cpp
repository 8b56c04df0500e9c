/*
 * Builds the two places where messages appear. Each function puts a component on a new child of
 * the parent, builds the boxes and labels below it, and hands the component references to the
 * parts it works with. Both texts start empty. The popup lies in a higher layer than the banner.
 */
#include "scenes/kit/messages.h"

#include "engine/physics/collider.h"
#include "game/menu/on_click.h"
#include "scenes/kit/kit.h"

namespace tharn::kit {

MainText& MessagePopup(Object& parent) {
  Object& root = parent.AddChild("MainText");
  auto& message = root.Add<MainText>();
  Object& modal = Modal(root, "Popup", Layer::Message);
  message.popup = modal;
  // Nothing here adds a collider, so this one has to come from Modal.
  message.clickBlocker = modal.Get<Collider>();

  Object& panel = Panel(modal, {.size = Size::Dialog, .padding = Edges(0.7f, 0.65f, 0.7f, 0.5f)});
  message.messageText = Paragraph(panel, {}, {.name = "Message", .em = 0.36f});
  // A long message may take 7 of the canvas's 11 units of height, which leaves 4 for the padding
  // and the two rows below.
  message.messageText->Get<Box>()->maxSize.y = 7;
  message.buttonListZone = Row(panel, {.name = "Choices"});
  Object& buttons = Row(panel);
  // Leads to the store page, where the game is updated, and quits.
  message.quitApp = Button<OnClick>(buttons, {.text = &Texts::quit,
                                              .action = "OpenAppStore",
                                              .name = "Quit",
                                              .style = Style::Primary,
                                              .hidden = true})
                        .Self();
  PushButton& close = Button(buttons, {.text = &Texts::close, .name = "Close"});
  close.clicked.Connect(Ref(message), [&message] { message.Close(); });
  message.close = close.Self();
  return message;
}

GlobalText& Banner(Object& parent) {
  Object& root = parent.AddChild("GlobalText");
  auto& banner = root.Add<GlobalText>();
  Object& canvas = Canvas(root, "Canvas", Layer::Window);
  // The text wraps at 15 units, which leaves about 3 on each side of a canvas 21.0228 wide, and
  // its height grows with the lines.
  banner.messageText = Title(canvas, {},
                             {.name = "Message",
                              .size = Extent{15, kFit},
                              .pin = {Anchor::Top, {0, -1.9f}},
                              .wrap = true,
                              .outlined = true,
                              .hidden = true});
  return banner;
}

}  // namespace tharn::kit
