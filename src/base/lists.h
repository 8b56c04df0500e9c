// Everyday questions about lists, with int indexes.
#pragma once

#include <iterator>

namespace tharn {

constexpr int Count(const auto& list) { return static_cast<int>(std::size(list)); }
constexpr bool IsIndexOf(const auto& list, int index) { return index >= 0 && index < Count(list); }

// -1 when absent.
constexpr int IndexOf(const auto& list, const auto& wanted) {
  int index = 0;
  for (const auto& element : list) {
    if (element == wanted) return index;
    ++index;
  }
  return -1;
}

constexpr bool Contains(const auto& list, const auto& wanted) { return IndexOf(list, wanted) >= 0; }

// The first element that passes the test, or null.
constexpr auto FindIf(auto& list, auto test) -> decltype(&*std::begin(list)) {
  for (auto& element : list) {
    if (test(element)) return &element;
  }
  return nullptr;
}

bool RemoveFirst(auto& list, const auto& unwanted) {
  const int index = IndexOf(list, unwanted);
  if (index >= 0) list.erase(list.begin() + index);
  return index >= 0;
}

}  // namespace tharn
