// The news, the bug board and the form for a new bug.
#include "game/menu/on_click.h"
#include "game/menu/page_news.h"
#include "game/online/bug_item.h"
#include "game/online/bug_report.h"
#include "game/online/text_input.h"
#include "scenes/menu/menu_pages.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/page_parts.h"

namespace tharn {
namespace {

using namespace kit;

// Shared by the news and the bug board, so the side card keeps its width when the player changes
// tabs.
constexpr Extent kSideCard{4.9f, kFill};

// Subpages fill the same body, so at most one should be visible at a time; the news start shown
// and both bug boards start hidden.
Object& AddSubpage(Object& body, std::string name, bool hidden) {
  return Row(body, {.name = std::move(name), .size = Size::Full, .gap = 0.25f, .hidden = hidden});
}

Object& AddNews(Object& body) {
  Object& subpage = AddSubpage(body, "Entries", false);
  auto& news = subpage.Add<Page_News_ShowNews>();

  Object& side = Card(subpage, {.size = kSideCard});
  Picture(side, "mode/tharn", {.size = {kFill, 2.8f}, .fit = Fit::Cover});
  Paragraph(side, &Texts::newsIntro, {.size = Size::Full, .em = 0.27f});
  Button<OnClick>(side, {.text = &Texts::communityChat,
                         .icon = "icon/chat",
                         .action = "OpenDiscordServer",
                         .size = Size::WideButton});

  Object& entry =
      Column(subpage, {.size = Size::Full, .surface = Surface::Inset, .padding = Space::Wide});
  Object& top = Row(entry);
  // The title takes the width that the two arrows leave, which keeps the arrows at the right edge.
  news.title =
      Heading(top, {}, {.size = Size::Wide, .align = Align::Left, .em = 0.5f, .nominalSize = 3});
  news.previousButton = Button<OnClick>(top, {.icon = "kit/left", .action = "PreviousNews"});
  news.nextButton = Button<OnClick>(top, {.icon = "kit/right", .action = "NextNews"});
  // Both arrows start disabled, since there are no entries to step through until the news have
  // been filled in.
  news.previousButton->Disable();
  news.nextButton->Disable();
  // The text scrolls by itself, so a long entry leaves the title and the arrows in place.
  news.description = Paragraph(Scroll(entry), {}, {.align = Align::Left, .em = 0.34f});
  news.notice = AddNotice(entry, "icon/news");
  return subpage;
}

void BuildBugRow(Object& root) {
  MakeBox(root, Flow::Row, {.size = Size::Wide, .surface = Surface::Stripe, .gap = Space::Tight})
      .minSize.y = 1.1f;
  auto& row = root.Add<BugItem>();
  // Title and description share the same options, so both wrap as paragraphs and split the row on
  // equal terms.
  const TextOptions words{.align = Align::Left, .nominalSize = 2.5f};
  row.title = Paragraph(root, {}, words);
  row.description = Paragraph(root, {}, words);

  // The two arrows differ only in name, icon, value and colour. Both start "VoteForBug", with "1"
  // for up and "-1" for down, so the value alone tells them apart.
  const auto vote = [&](const char* name, const char* icon, const char* value,
                        Color color) -> OnClick& {
    auto& button = Button<OnClick>(
        root, {.icon = icon, .action = "VoteForBug", .variation = value, .name = name});
    // Tints the icon and not the button; the child exists because an icon is passed above.
    button.Self().Child("Icon")->Get<Image>()->color = color;
    return button;
  };
  row.votePlus = vote("Vote up", "icon/up", "1", Palette::Good);
  row.voteMinus = vote("Vote down", "icon/down", "-1", Palette::Bad);
  // Uses the same action as the arrows with a third value, "2", so whatever reads the variation
  // must handle it beside "1" and "-1".
  row.voteNotFixed = Button<OnClick>(root, {.text = &Texts::notFixed,
                                            .action = "VoteForBug",
                                            .variation = "2",
                                            .size = Extent{2.1f, 0.66f}});
}

// After a report the tab that opens the form is the selected one, so the board needs a button.
Object& AddBugBoard(Object& body, bool afterReport) {
  // Builds one of two boards that are alike but for the name and the extra button. Each has its
  // own component, list and notice, so filling one does not fill the other.
  Object& subpage = AddSubpage(body, afterReport ? "Reported" : "Board", true);
  auto& board = subpage.Add<Page_News_ShowBugs>();

  Object& side = Card(subpage, {.size = kSideCard, .align = Anchor::Center});
  Spacer(side);
  Picture(side, "icon/bug", {.size = Size::Portrait});
  Paragraph(side, &Texts::pleaseVote);
  Spacer(side);
  if (afterReport) {
    Button<OnClick>(side,
                    {.text = &Texts::reportABug, .action = "ReportBug", .size = Size::WideButton});
  }

  board.bugsContainer =
      Scroll(subpage, {.name = "List", .surface = Surface::Inset, .gap = Space::Tight});
  board.bugItemPrefab = {"Bug", BuildBugRow};
  // The notice belongs to the frame, so it stays put while the rows scroll.
  board.notice = AddNotice(FrameOf(*board.bugsContainer), "icon/search");
  return subpage;
}

}  // namespace

void BuildNewsPage(Pages& pages) {
  auto& page = AddPage<Page_News>(pages, "News");
  const auto [header, body] = AddPageFrame(
      page, "icon/news", [](const Texts& texts) { return texts.news + ", " + texts.bugs; });
  // The first two tabs carry the position of their subpage as text: "0" for the news and "1" for
  // the board. The third opens the form instead, and so has no variation.
  const ButtonOptions tabs[] = {
      {.text = &Texts::newsEN, .action = "ShowNewsSubpage", .variation = "0", .name = "News tab"},
      {.text = &Texts::bugsEN, .action = "ShowNewsSubpage", .variation = "1", .name = "Bugs tab"},
      {.text = &Texts::reportABug, .action = "ReportBug"},
  };
  // Takes a copy of each tab, because the array is const and the shared size and style are still
  // to be set.
  for (ButtonOptions tab : tabs) {
    tab.size = Extent{3.1f, kFill};
    tab.style = Style::Tab;
    page.buttons.emplace_back(Button<OnClick>(header, tab));
  }
  // The order must agree with the tabs' variations: news at 0, board at 1, and at 2 the board
  // shown after a report, which no tab names. A braced list is evaluated from left to right, so
  // the subpages are also created in this order.
  page.subpageList = {AddNews(body), AddBugBoard(body, false), AddBugBoard(body, true)};
}

// As with the confirmation popup, the component is on the outer object and the form is a modal
// below it, so closing the form leaves the component in place.
void BuildBugReport(Object& parent) {
  auto& report = parent.AddChild("BugReport").Add<BugReport>();
  report.bugReportPopup = Modal(report.Self(), "Form");
  Object& panel = Panel(*report.bugReportPopup, {.size = Extent{12, kFit}});
  Title(panel, &Texts::reportABug);
  Divider(panel);
  Paragraph(panel, &Texts::pleaseDescribe1, {.align = Align::Left});
  // Both fields take their limits from BugReport, which keeps the form and the report's own rules
  // in step.
  report.title =
      kit::TextField(panel, {.name = "Bug title", .characterLimit = BugReport::kLongestTitle});
  report.title->Self().Add<FocusInput>();
  Paragraph(panel, &Texts::pleaseDescribe2, {.align = Align::Left});
  report.description = kit::TextField(panel, {.name = "Bug details",
                                              .size = {kFill, 2.6f},
                                              .wrap = true,
                                              .characterLimit = BugReport::kLongestDescription});
  // The fields must be set before this can be pressed, as AddBugReport takes no arguments and has
  // to read them from the component.
  Button(panel, {.text = &Texts::add,
                 .name = "Send report",
                 .size = Extent{3, 0.8f},
                 .style = Style::Primary})
      .clicked.Connect(Ref(report), [&report] { report.AddBugReport(); });
  CloseButton(panel).clicked.Connect(Ref(report), [&report] { report.Close(); });
}

}  // namespace tharn
