// The game's look in numbers: dark stone, warm gold, and no loud colour but the rarities'.
//
// Lengths are in the units of a canvas, which shows at least kDesignSize of them on any screen and
// under any camera. In the menu they are world units.
#pragma once

#include "base/color.h"
#include "engine/ui/box.h"

namespace tharn::kit {

inline constexpr Vec2 kDesignSize{21.0228f, 11};

// From back to front, both for drawing and for the pointer. Sorting orders count within a layer.
enum class Layer {
  World = 0,
  Backdrop = 5,
  Hud = 10,
  Page = 20,
  Menu = 30,    // the bars around the pages
  Window = 40,  // what opens over a page or a battle
  Tooltip = 50,
  Popup = 60,    // questions
  Message = 70,  // errors and notices
  List = 80,     // an open drop-down
  Drag = 90,
};

namespace Palette {
inline constexpr Color Ink = Color::Hex(0xEDE3D0);  // running text
inline constexpr Color Muted = Color::Hex(0xB0A490);
inline constexpr Color Faint = Color::Hex(0x7C7264);
inline constexpr Color Gold = Color::Hex(0xF5CF7A);
inline constexpr Color Good = Color::Hex(0x8FD16A);
inline constexpr Color Bad = Color::Hex(0xF07563);
inline constexpr Color Night = Color::Hex(0x0C0A0D);
inline constexpr Color Shade = Night.WithAlpha(0.72f);  // over what a modal covers
inline constexpr Color Health = Color::Hex(0xD23B31);
inline constexpr Color Ally = Color::Hex(0x5DBB4A);
inline constexpr Color Experience = Color::Hex(0xF0B13C);
inline constexpr Color Arcane = Color::Hex(0x4F9BE8);
}  // namespace Palette

// Ems.
namespace Type {
inline constexpr float Display = 1.1f;
inline constexpr float Title = 0.62f;
inline constexpr float Heading = 0.41f;
inline constexpr float Body = 0.3f;
inline constexpr float Note = 0.245f;
inline constexpr float Tiny = 0.2f;
}  // namespace Type

namespace Space {
inline constexpr float Hair = 0.05f;
inline constexpr float Tight = 0.1f;
inline constexpr float Normal = 0.2f;
inline constexpr float Wide = 0.4f;
inline constexpr float Huge = 0.8f;
}  // namespace Space

// The height of the menu's top bar; pages keep clear of it.
inline constexpr float kMenuBarHeight = 1.15f;

namespace Size {
inline constexpr Extent Fit{kFit, kFit};
inline constexpr Extent Full{kFill, kFill};
inline constexpr Extent Wide{kFill, kFit};
inline constexpr Extent Dialog{9, kFit};
inline constexpr Extent Window{16, 9.2f};
inline constexpr Extent Tooltip{5.6f, kFit};

inline constexpr Extent SmallButton{kFit, 0.6f};
inline constexpr Extent Button{kFit, 0.8f};
inline constexpr Extent WideButton{kFill, 0.8f};
inline constexpr Extent BigButton{4.6f, 1.15f};
inline constexpr Extent IconButton{0.8f, 0.8f};
inline constexpr Extent Input{kFill, 0.72f};

inline constexpr Extent SmallIcon{0.42f, 0.42f};
inline constexpr Extent Icon{0.7f, 0.7f};
inline constexpr Extent Slot{1.1f, 1.1f};
inline constexpr Extent Portrait{2.2f, 2.2f};
inline constexpr Extent Bar{kFill, 0.38f};
}  // namespace Size

}  // namespace tharn::kit
