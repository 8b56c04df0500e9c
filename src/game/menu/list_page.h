// A page that shows a list from the server, a part of it at a time.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/lists.h"
#include "game/menu/pages.h"

namespace tharn {

class ListPage : public Page {
 public:
  int pageNum = 0;  // stays where it is when the list shrinks
  Ref<OnClick> nextPage, previousPage;
  Ref<Label> pageNumText;
  Ref<Label> notice;  // in place of the rows when there are none

  // One page on for "next", one back for anything else.
  void Turn(std::string_view direction) { pageNum += direction == "next" ? 1 : -1; }

 protected:
  // Sets the paging buttons and the labels for that list, and gives the entries of this page.
  template <class Entry>
  std::span<const Entry> LayOut(const std::vector<Entry>& list, int perPage, std::string whenEmpty) {
    OutputPaging(Count(list), perPage, std::move(whenEmpty));
    const int first = std::clamp(pageNum * perPage, 0, Count(list));
    return std::span(list).subspan(first, std::min(perPage, Count(list) - first));
  }

 private:
  void OutputPaging(int count, int perPage, std::string whenEmpty);
};

}  // namespace tharn
