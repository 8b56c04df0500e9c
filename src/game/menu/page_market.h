// The market, where players buy what others have sold.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "game/data/item.h"
#include "game/menu/list_page.h"

namespace tharn {

class Dropdown;
class ItemTooltip;
class TextField;
class Texts;
class Toggle;

class Page_Market : public ListPage {
 public:
  // A drop-down whose entries each stand for a value of one field of the search.
  struct Filter {
    struct Entry {
      std::string value;  // empty: any
      std::string text;
    };

    const std::string& Value() const;
    // Keeps the value that was chosen.
    void Fill(std::vector<Entry> entries);

    Ref<Dropdown> dropdown;
    std::vector<std::string> values{""};
  };

  Template itemIconAHPrefab;
  Ref<Object> itemListDiv;
  Ref<ItemTooltip> itemTooltip, itemTooltip2;
  Filter slot, skillWanted, set;
  Ref<TextField> maxPriceInput;
  Ref<Toggle> namedToggle, instancesToggle;
  std::optional<ItemList> itemList;  // until the first answer: none

  Routine UpdateItemList();

  void OnCreate() override;
  void OnShow() override { Search(); }

 private:
  void FillFilters(const Texts& texts);
  void UpdateSetWanted();
  void UpdateMaxPrice(const std::string& value);
  // Abandons the search before it.
  void Search();
  void Output();

  int maxPrice_ = 0;  // no limit
  RoutineHandle search_;
};

}  // namespace tharn
