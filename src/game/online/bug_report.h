// The form in which a player reports a bug. The menu and the battle share it.
#pragma once

#include <string>

#include "engine/scene/singleton.h"

namespace tharn {

class TextField;

class BugReport : public Singleton<BugReport> {
 public:
  // In characters, of which any fit into what the server takes.
  static constexpr int kLongestTitle = 100;
  static constexpr int kLongestDescription = 2000;

  Ref<Object> bugReportPopup;  // no page opens while it is shown
  Ref<TextField> title, description;
  std::string gameId;  // of the last battle in which the form was opened

  // Does nothing without a title.
  void AddBugReport();
  void Close() { bugReportPopup->SetActive(false); }

  void OnCreate() override { ClaimInstance(); }

 private:
  Routine AddBugReportCor();
};

}  // namespace tharn
