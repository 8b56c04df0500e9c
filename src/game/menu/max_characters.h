// Takes back any edit that makes the text field on its object too long.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace tharn {

class MaxCharacters : public Component {
 public:
  int characterLimit = 12;  // UTF-16 code units

  void OnCreate() override;

 private:
  void LimitCharacters(const std::string& text);

  std::string previousText_;
};

}  // namespace tharn
