// Buttons. Each is an object with a face, a collider and a child "Title", and carries either the
// engine's PushButton or any of the game's buttons.
#pragma once

#include <string>
#include <type_traits>

#include "engine/ui/controls.h"
#include "game/assets/abutton.h"
#include "game/assets/acheckbox.h"
#include "scenes/kit/labels.h"
#include "scenes/kit/parts.h"

namespace tharn::kit {

enum class Style {
  Normal,
  Primary,  // the one thing that a screen is for
  Danger,
  Tab,    // lit from below when selected
  Quiet,  // no face until hovered: the entries of a list
  Card,   // a column to put pictures and texts into; its title comes first
};

struct ButtonOptions {
  Caption text;
  std::string icon;  // a sprite before the text, or alone
  // For a scene button: the action that it runs, and its parameters.
  std::string action;
  std::string variation;
  std::string variation2;

  std::string name;            // without: the action, or "Button"
  std::optional<Extent> size;  // without: Size::Button, or Size::IconButton for an icon alone
  Pin pin;
  Style style = Style::Normal;
  bool gold = false;  // a coin after the text
  bool lock = false;  // has a lock to show when disabled with one
  bool hidden = false;
};

// Gives an object a button's looks and collider, but no behaviour.
void DressAsButton(Object& object, const ButtonOptions& options);
// Points a game button at those looks.
void WireButton(Abutton& button);

// Makes a button of an object that exists already, such as a template's root.
template <class T = PushButton>
T& MakeButton(Object& object, const ButtonOptions& options = {}) {
  DressAsButton(object, options);
  return AddWired<T>(object, [&](T& button) {
    if constexpr (std::is_base_of_v<Abutton, T>) WireButton(button);
    if constexpr (requires { button.methodToStart; }) {
      button.methodToStart = options.action;
      button.variation = options.variation;
      button.variation2 = options.variation2;
    }
  });
}

template <class T = PushButton>
T& Button(Object& parent, const ButtonOptions& options = {}) {
  const std::string& name = options.name.empty() ? options.action : options.name;
  return MakeButton<T>(parent.AddChild(name.empty() ? "Button" : name), options);
}

// The cross in a panel's top right corner, named "Close".
ButtonOptions CloseButtonOptions(const Object& panel);
template <class T = PushButton>
T& CloseButton(Object& panel) {
  return Button<T>(panel, CloseButtonOptions(panel));
}

// Lets any box light up under the pointer, and gives it a collider if it has none.
void LightUpOnHover(Object& object);

// A round mark with a caption: one of an option's values. The title is a key of `optionsLabels`.
Acheckbox& Option(Object& parent, std::string title);

}  // namespace tharn::kit
