// Lays text out in a box: wraps, shrinks and aligns it. One for each world, made on first use.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/text/shaper.h"

namespace tharn {

class Typesetter {
 public:
  std::shared_ptr<const TextLayout> Lay(const std::string& text, const TextFormat& format);

  void SetLanguage(const std::string& languageTag);
  // Lets go of the layouts kept for reuse; those in use stay with their labels.
  void ForgetRecent();

 private:
  // Lists are rebuilt with the same texts all the time, so recent layouts are kept.
  using Recent = std::unordered_multimap<std::string, std::shared_ptr<const TextLayout>>;

  void SetNumber(TextLayout& layout);
  void SetProse(TextLayout& layout);

  Shaper shaper_;
  Recent recent_;
  Recent older_;
  std::map<std::tuple<char, Font, bool>, TextLayout::Glyph> numberGlyphs_;
};

}  // namespace tharn
