// The news page and its sub-pages: the news, one entry at a time, and the bug board.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/data/community_records.h"
#include "game/menu/pages.h"

namespace tharn {

class Page_News : public Page {
 public:
  static constexpr int kAfterReport = 2;  // the sub-page that a bug report leads to

  std::vector<Ref<OnClick>> buttons;
  std::vector<Ref<Object>> subpageList;
  int currentShownPageIndex = 0;

  void ShowSubpage(int index);
  void UpdateSubmenus();

  void OnShow() override { UpdateSubmenus(); }
};

class Page_News_ShowNews : public Component {
 public:
  Ref<Label> title, description, notice;
  Ref<OnClick> previousButton, nextButton;
  NewsList newsList;
  int pageIndex = 0;

  void Output();

  void OnShow() override { StartRoutine(GetData()); }

 private:
  Routine GetData();
};

class Page_News_ShowBugs : public Component {
 public:
  Ref<Object> bugsContainer;
  Template bugItemPrefab;
  Ref<Label> notice;

  // Has the list that is shown, if any, fetch the bugs again.
  static void Reload();

  void OnShow() override { StartRoutine(Output()); }

 private:
  Routine Output();
};

}  // namespace tharn
