/*
 * Fills one row of the board from a bug record and sends the player's vote on it. Output keeps a
 * copy of the record in data, and VoteForBug takes the bug's id from there, so a row has to be
 * filled before it can vote. An answered vote reloads the list instead of changing this row.
 */
#include "game/online/bug_item.h"

#include "base/date.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/text/label.h"
#include "game/assets/main_text.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/menu/page_news.h"
#include "game/online/bug_report.h"
#include "game/online/login_manager.h"
#include "game/online/web_api.h"
#include "game/sheet/gold_anim.h"

namespace tharn {

namespace {

// However long a title that reached the server, a row shows no more than the form lets one write.
std::string Headline(const std::string& title) {
  // Decoding first makes the limit count code points and not bytes, so the cut can't fall inside a
  // multi-byte letter. A title of 130 letters becomes 100 and an ellipsis.
  std::u32string letters = DecodeUtf8(Replace(title, "\n", " "));
  if (std::ssize(letters) > BugReport::kLongestTitle) {
    letters.resize(BugReport::kLongestTitle);
    letters += U'\u2026';
  }
  return Literal(EncodeUtf8(letters));
}

}  // namespace

std::string DayOf(std::string_view date) {
  const std::optional<UnixTime> time = ParseDate(date);
  return time ? DateToText(*time, "%d.%m.%Y") : "";
}

void BugItem::Output(const BugsData& bug) {
  data = bug;
  const bool isFixed = data.is_fixed == 1;
  const std::string words = Headline(data.title);
  title->text = isFixed ? "\n<b><color=green>Fixed : </color></b>  " + words : "";
  description->text = words + Fill("\n<size=2><b>Score {0}</b> (by {1} on {2})</size>", data.score,
                                   Literal(data.reporter_name), DayOf(data.created_at));

  title->SetActive(isFixed);
  description->SetActive(!isFixed);
  votePlus->SetActive(!isFixed);
  voteMinus->SetActive(!isFixed);
  // The vote on record disables its own button and leaves the opposite one open, so a player can
  // still change sides.
  if (data.vote == kUp) votePlus->Disable();
  if (data.vote == kDown) voteMinus->Disable();
  if (data.vote == kNotFixed) voteNotFixed->Disable();
}

Routine BugItem::VoteForBug(int vote) {
  Log::Info("Vote {} for bug {}", vote, data.id);
  // Disabled before the wait, so that a second press can't send another vote while the first is
  // under way.
  votePlus->Disable();
  voteMinus->Disable();
  const Answer answer =
      co_await WebApi::PostAsAccount("bugs_vote", {{"vote", vote}, {"bug_id", data.id}});
  if (!answer) co_return;
  if (answer.text == "Bug deleted.") {
    MainText::Show("Bug deleted because you voted down your own", 2);
  } else if (answer.text == "Vote added and gold given.") {
    FindInScene<GoldAnim>(Search::All)->Output("+10 " + Texts::Instance().gold);
  }
  Page_News_ShowBugs::Reload();
  LoginManager::Instance()->UpdatePlayer("items", "gold", "nothing");
}

}  // namespace tharn
