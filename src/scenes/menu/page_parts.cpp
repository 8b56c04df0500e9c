/*
 * Builds the pieces that the menu's pages share: a framed panel with a title row, account
 * counters, paging arrows and an empty-list notice. The functions add objects under the parent
 * they are given and hand back references, or store them in the page, so that the caller can fill
 * in the rest. The counters keep themselves current by reading the logged-in user from
 * LoginManager once a frame.
 */
#include "scenes/menu/page_parts.h"

#include "base/strings.h"
#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "engine/ui/scroll_view.h"
#include "game/menu/list_page.h"
#include "game/menu/on_click.h"
#include "game/online/login_manager.h"

namespace tharn {
namespace {

using namespace kit;

constexpr Vec2 kLargestPanel{20.2f, 12.5f};

// Reads the number anew each frame, so no one has to tell it about a purchase or a change of user.
// It writes to the Label on its own object, so it must be added to an object that has one.
class Purse : public Component {
 public:
  explicit Purse(int UserData::* amount) : amount_(amount) {}

  void OnFrame() override {
    const std::shared_ptr<UserData>& user = LoginManager::Instance()->user;
    // Before a user is there, the label keeps the text it had, which AddPurse leaves empty.
    if (user) Get<Label>()->text = WithThousands((*user).*amount_, Use<Device>().digits);
  }

 private:
  // Names a field rather than holding a value, so the same class serves gold and skin_tokens
  // alike.
  int UserData::* amount_;
};

}  // namespace

PageFrame AddPageFrame(Component& page, std::string_view icon, const Caption& title,
                       Length height) {
  page.Get<Box>()->align = Anchor::Center;
  Object& panel = Panel(page.Self(), {.size = Extent{kFill, height}, .gap = 0.14f});
  panel.Get<Box>()->maxSize = kLargestPanel;

  Object& header = Row(panel, {.name = "Header", .size = Extent{kFill, 0.8f}});
  Picture(header, icon);
  Title(header, title, {.size = Size::Wide, .align = Align::Left});
  Rule(panel);
  // The body gets the same height as the panel: kFill makes both stretch, with the panel held to
  // kLargestPanel, and kFit makes both shrink to what the caller adds.
  Object& body = Row(
      panel, {.name = "Body", .size = Extent{kFill, height}, .gap = 0.25f, .align = Anchor::Top});
  return {header, body};
}

void AddPurse(Object& parent, std::string_view icon, int UserData::* amount) {
  Object& purse = Row(parent, {.name = "Purse",
                               .size = Size::SmallButton,
                               .surface = Surface::Inset,
                               .padding = Edges(Space::Normal, 0),
                               .gap = Space::Tight});
  Picture(purse, icon, {.size = Size::SmallIcon});
  Text(purse, {}, {.color = Palette::Gold, .bold = true}).Self().Add<Purse>(amount);
}

void AddPaging(Object& parent, ListPage& page, const std::string& action) {
  Object& row = Row(parent, {.name = "Paging", .size = Size::Fit, .gap = 0});
  // Each arrow has a place of its own, so that nothing moves when it goes.
  const auto arrow = [&](const char* icon, const char* direction, const char* name) -> OnClick& {
    return Button<OnClick>(Stack(row, {.size = Size::IconButton}), {.icon = icon,
                                                                    .action = action,
                                                                    .variation = direction,
                                                                    .name = name,
                                                                    .size = Extent{0.7f, 0.7f},
                                                                    .hidden = true});
  };
  page.previousPage = arrow("kit/left", "previous", "Previous page");
  page.pageNumText = Text(row, {}, {.size = Extent{1.5f, kFit}});
  page.nextPage = arrow("kit/right", "next", "Next page");
}

Label& AddNotice(Object& frame, std::string_view icon) {
  Label& notice = Paragraph(frame, &Texts::loading,
                            {.name = "Notice",
                             .size = Extent{9, 1.1f},
                             .pin = {Anchor::Center, {0, -0.9f}},
                             .color = Palette::Muted,
                             .em = 0.36f});
  notice.verticalAlign = VerticalAlign::Top;
  Picture(notice.Self(), icon,
          {.size = {1.8f, 1.8f}, .pin = {Anchor::Top, {0, 2}}, .color = kWhite.WithAlpha(0.4f)});
  return notice;
}

// Climbs to the nearest ScrollView above the content and takes that object's parent, so the
// content must lie inside a ScrollView that itself has a parent.
Object& FrameOf(const Object& content) {
  return *content.FindInParents<ScrollView>()->Self().Parent();
}

}  // namespace tharn
