/*
 * Fetches the news and the bug board when they are shown, and switches between the sub-pages. Both
 * lists take the same path: a routine posts a request, reads the answer into records, and chooses
 * the notice's text by whether that reading worked. The news keeps its list, so Output can draw
 * another entry without a new request, while the bugs are kept only as the rows built from them.
 */
#include "game/menu/page_news.h"

#include "base/lists.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/scene/world.h"
#include "engine/text/label.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"
#include "game/online/bug_item.h"
#include "game/online/web_api.h"
#include "game/settings.h"

namespace tharn {

// An index outside the list hides all the sub-pages but leaves currentShownPageIndex alone, so the
// button selected before stays selected.
void Page_News::ShowSubpage(int index) {
  for (int i = 0; i < Count(subpageList); ++i) subpageList[i]->SetActive(i == index);
  if (IsIndexOf(subpageList, index)) currentShownPageIndex = index;
  UpdateSubmenus();
}

void Page_News::UpdateSubmenus() {
  for (int i = 0; i < Count(buttons); ++i) {
    i == currentShownPageIndex ? buttons[i]->Selected() : buttons[i]->Enable();
  }
}

Routine Page_News_ShowNews::GetData() {
  const Answer answer =
      co_await WebApi::PostForm("news_get", {{"version", Use<GameSettings>().version}});
  if (answer) Log::Info("news_get: {}", answer.text);
  const std::optional<NewsList> received = WebApi::Read<NewsList>(answer);
  notice->text = received ? Texts::Instance().noNews : Texts::Instance().noConnection;
  if (!received) co_return;
  newsList = *received;
  Output();
}

void Page_News_ShowNews::Output() {
  const std::vector<NewsData>& entries = newsList.list;
  notice->SetActive(entries.empty());
  title->text = description->text = "";
  // Past the end of a list that has shrunk, the buttons stay as they were.
  if (!IsIndexOf(entries, pageIndex)) return;

  pageIndex > 0 ? previousButton->Enable() : previousButton->Disable();
  // With three entries, index 2 gives 3 < 3, so the last entry has no next one.
  pageIndex + 1 < Count(entries) ? nextButton->Enable() : nextButton->Disable();
  const NewsData& entry = entries[pageIndex];
  const std::string day = DayOf(entry.created_at);
  // An entry for which DayOf gives nothing stays blank, since both texts were cleared above.
  if (day.empty()) return;
  title->text = Fill("<b><u>Version {0}</u></b>  <size=2>({1})</size>", entry.version, day);
  description->text = entry.content;
}

void Page_News_ShowBugs::Reload() {
  if (const auto list = FindInScene<Page_News_ShowBugs>()) list->StartRoutine(list->Output());
}

Routine Page_News_ShowBugs::Output() {
  const Answer answer = co_await WebApi::PostAsAccount("bugs_get");
  if (answer) Log::Info("bugs_get: {}", answer.text);
  const auto bugs = WebApi::Read<BugsList>(answer);
  notice->text = bugs ? Texts::Instance().noBugs : Texts::Instance().noConnection;
  if (!bugs) co_return;
  notice->SetActive(bugs->list.empty());
  // The old rows go only once a new list has been read, so a failed request leaves them in place.
  bugsContainer->DestroyChildren();
  for (const BugsData& bug : bugs->list) {
    Instantiate<BugItem>(bugItemPrefab, {bugsContainer}).Output(bug);
  }
}

}  // namespace tharn
