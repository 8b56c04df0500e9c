// The page of the account's characters.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class Page_Characters : public Component {
 public:
  void ResetOutput();
};

}  // namespace tharn
