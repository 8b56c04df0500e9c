// An icon of the icon set as a lit object. Its "of" says what it is made of, in clauses:
//   "steel"                      first the material of the whole, a recipe named "material/steel"
//   "gold trim 30"               pieces smaller than 30 % of the largest
//   "wood 0 60 40 100"           pieces centred in this box: left, top, right and bottom in percent
//   "ruby round cut 40 40 60 60" "round" takes the ellipse in the box, "cut" ends at its edge
#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

#include "bake/picture.h"
#include "bake/relief.h"

namespace tharn::bake {
namespace {

constexpr float kMargin = 0.04f;  // room for the outline
constexpr float kOversampling = 1.5f;

Material MaterialNamed(const std::string& name, const Studio& studio) {
  const Node recipe = studio.Recipe("material/" + name);
  Material material{.ramp = {},
                    .shine = recipe["shine"].Number(0),
                    .grain = recipe["grain"].Number(0),
                    .heat = recipe["heat"].Number(0)};
  for (const Node& colour : recipe["ramp"].Items()) material.ramp.push_back(colour.Colour());
  return material;
}

void AddClause(ReliefStyle& style, const std::string& clause, const Studio& studio) {
  std::istringstream words(clause);
  std::string word;
  words >> word;
  Inlay inlay;
  inlay.material = MaterialNamed(word, studio);
  bool trim = false;
  std::vector<float> shares;
  while (words >> word) {
    if (word == "trim") {
      trim = true;
    } else if (word == "round") {
      inlay.round = true;
    } else if (word == "cut") {
      inlay.cut = true;
    } else {
      shares.push_back(std::stof(word) / 100);
    }
  }
  if (style.body.ramp.empty()) {
    style.body = inlay.material;
  } else if (trim) {
    style.trim = inlay.material;
    if (!shares.empty()) style.trimBelow = shares.front();
  } else if (shares.size() == 4) {
    inlay.from = {shares[0], shares[1]};
    inlay.to = {shares[2], shares[3]};
    style.inlays.push_back(inlay);
  } else {
    throw std::runtime_error(fmt::format("\"{}\" names no part of the glyph", clause));
  }
}

}  // namespace

Image PaintGlyph(const Node& picture, Studio& studio) {
  ReliefStyle style;
  std::istringstream clauses(picture["of"].Text());
  for (std::string clause; std::getline(clauses, clause, ',');) AddClause(style, clause, studio);
  if (style.body.ramp.empty()) throw std::runtime_error("the glyph is made of nothing");

  const int size = picture["size"].Whole();
  const Image flat = RenderSvg(
      fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{0} {0} {1} {1}" color="#fff">{2}</svg>)",
                  -512 * kMargin, 512 * (1 + 2 * kMargin), studio.IconBody(picture["glyph"].Text())),
      Vec2{float(size), float(size)} * kOversampling);
  return Relief(flat, style).Resized(size, size);
}

}  // namespace tharn::bake
