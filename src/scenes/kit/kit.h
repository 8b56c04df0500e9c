// Everything that screens are composed of. docs/kit.md shows how.
//
//   Object& page = kit::Canvas(root, "Door", kit::Layer::Page);
//   Object& panel = kit::Panel(page, {.size = kit::Size::Dialog});
//   kit::Title(panel, &Texts::options);
//   door.hint = kit::Paragraph(panel);
//   Object& choices = kit::Row(panel);
//   kit::Button(choices, {.text = &Texts::cancel}).clicked.Connect(...);
//   door.open = kit::Button<DoorButton>(choices, {.text = &Texts::ok, .style =
//   kit::Style::Primary});
//
// Containers return their object and the rest their main component. Options are written in the
// order of their struct, which is always: content, name, size, pin, style, the rest.
#pragma once

#include "engine/scene/world.h"
#include "scenes/kit/buttons.h"
#include "scenes/kit/containers.h"
#include "scenes/kit/inputs.h"
#include "scenes/kit/labels.h"
#include "scenes/kit/pictures.h"
#include "scenes/kit/theme.h"
