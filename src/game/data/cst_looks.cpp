/*
 * Fills the lookup tables that the header declares, keyed by the name of a set or a character. The
 * header has to be included first, since its extern declarations let other files link to these
 * constants. Every skin table except SKIN_FLIP has a row for each of the seven characters, so a
 * new character needs one in each.
 */
#include "game/data/cst_looks.h"

namespace tharn::Cst {
namespace {

// In bytes this is 255, 235, 4.
constexpr Color kSetGold{1, 0.92156863f, 0.015686275f};

}  // namespace

const OrderedMap<std::string, Color> FULLSET_COLORS{
    {"Nimrod", kGreen},    {"Cerberus", kSetGold}, {"Vulpyro", kBlue},    {"Medusa", {1, 0, 1}},
    {"Laminex", kSetGold}, {"Minos", kGrey},       {"Scutarius", kGreen}, {"Phlegyas", kSetGold},
    {"Luci", kWhite},      {"Glacius", kWhite},
};

const OrderedMap<std::string, float> SKIN_SCALES{
    {"Diana", 0.95f}, {"Lila", 1.4f},  {"Korgar", 1.1f},  {"Uruk", 1.4f},
    {"Skelli", 0.9f}, {"Talos", 1.3f}, {"Alaric", 1.93f},
};

// Six times the value in SKIN_SCALES, except for Skelli and Alaric, which are set by hand.
const OrderedMap<std::string, float> SKIN_SCALES_UI{
    {"Diana", 5.7f},  {"Lila", 8.4f},  {"Korgar", 6.6f}, {"Uruk", 8.4f},
    {"Skelli", 5.5f}, {"Talos", 7.8f}, {"Alaric", 7.2f},
};

// Alaric is the only entry, so a name that is not found has to count as not flipped.
const OrderedMap<std::string, bool> SKIN_FLIP{{"Alaric", true}};

const OrderedMap<std::string, Vec3> SKIN_POSITION{
    {"Uruk", {-12.04f, -7.33f}}, {"Korgar", {-11.9f, -7.26f}},  {"Diana", {-12.08f, -7.33f}},
    {"Lila", {-11.72f, -7.33f}}, {"Skelli", {-12.37f, -7.29f}}, {"Talos", {-12.01f, -6.78f}},
    {"Alaric", {-11.6f, -6.5f}},
};

const OrderedMap<std::string, Vec3> SKIN_POSITION_IN_SELECTOR{
    {"Uruk", {0, 0.31f}},       {"Korgar", {0, 0.14f}},  {"Diana", {0, -0.08f}},
    {"Lila", {0.26f, -0.79f}},  {"Skelli", {0, -0.31f}}, {"Talos", {0, 0.51f}},
    {"Alaric", {0.49f, 0.91f}},
};

const OrderedMap<std::string, Vec3> SKIN_POSITION_IN_SELECTOR_UI{
    {"Diana", {-215, -137}},  {"Alaric", {-207, -99}}, {"Korgar", {-215, -137}},
    {"Lila", {-204, -190}},   {"Talos", {-215, -123}}, {"Uruk", {-215, -127}},
    {"Skelli", {-215, -156}},
};

}  // namespace tharn::Cst
