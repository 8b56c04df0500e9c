// The keys of the skill slots, kept in the preferences as "shortcut0" to "shortcut11".
#pragma once

#include <vector>

#include "engine/input/key_code.h"
#include "engine/scene/lasting.h"

namespace tharn {

class ShortcutChanger : public Lasting<ShortcutChanger> {
 public:
  std::vector<KeyCode> shortcuts;  // by slot

  // None for a slot without a key.
  KeyCode KeyOf(int slot) const;
  // Also stores it.
  void Bind(int slot, KeyCode key);

  void OnCreate() override;
};

}  // namespace tharn
