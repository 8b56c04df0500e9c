// The form in which a player reports a bug.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class BugReport : public Component {
 public:
  Ref<Object> bugReportPopup;  // no page opens while it is shown
};

}  // namespace tharn
