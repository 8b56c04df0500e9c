#include "game/menu/list_page.h"

#include "base/strings.h"
#include "engine/text/label.h"
#include "game/localisation/texts.h"
#include "game/menu/on_click.h"

namespace tharn {

void ListPage::OutputPaging(int count, int perPage, std::string whenEmpty) {
  // A short list, as on the results of a battle, has neither.
  if (nextPage) {
    nextPage->SetActive((pageNum + 1) * perPage < count);
    previousPage->SetActive(pageNum > 0);
    pageNumText->text = count > perPage ? Fill("{0} {1}", Texts::Instance().page, pageNum + 1) : "";
  }
  if (notice) {
    notice->text = std::move(whenEmpty);
    notice->SetActive(count == 0);
  }
}

}  // namespace tharn
