// The rules that a host may choose.
#pragma once

namespace tharn::server {

enum class Progression { Tharn, Survivor };

struct Options {
  // An account's first character always follows the survivor progression.
  Progression extraCharacters = Progression::Tharn;
  bool oneAccountPerAddress = false;
};

}  // namespace tharn::server
