/*
 * Sends the report and then leads the player to a page of the news, if the scene has one. The form
 * closes before the request goes out; its fields are still read after that.
 */
#include "game/online/bug_report.h"

#include "base/log.h"
#include "engine/ui/text_field.h"
#include "game/assets/main_text.h"
#include "game/menu/page_news.h"
#include "game/online/web_api.h"
#include "game/settings.h"
#include "game/sheet/session.h"

namespace tharn {

void BugReport::AddBugReport() {
  if (!title->Text().empty()) StartOnSession(AddBugReportCor());
}

Routine BugReport::AddBugReportCor() {
  Log::Info("Bug report: {}", title->Text());
  Close();
  const Answer answer =
      co_await WebApi::PostAsAccount("bugs_add", {{"title", title->Text()},
                                                  {"description", description->Text()},
                                                  {"game_id", gameId},
                                                  {"version", Use<GameSettings>().version}});
  if (!answer) co_return;
  // Neither of these answers ends the routine: the player gets the message and is still taken to
  // the news.
  if (answer.text == "You are posting too fast.") MainText::Show("Maximum 2 reports per hour", 2);
  if (answer.text == "This bug already exists.") MainText::Show(answer.text, 2);

  const Ref<Page_News> news = FindInScene<Page_News>();
  if (!news) co_return;
  // With that page already on display, its list is reloaded so that the new report can appear.
  if (news->currentShownPageIndex == Page_News::kAfterReport) Page_News_ShowBugs::Reload();
  news->ShowSubpage(Page_News::kAfterReport);
}

}  // namespace tharn
