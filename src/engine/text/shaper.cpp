/*
 * Shapes styled text with Pango and copies the result into lines of glyphs measured in ems. Shape
 * fills one reused PangoLayout with font, attributes, text, width and wrapping, then reads each
 * line back through ReadLine, which adds caret stops when the format asks for them. Pango is not
 * told of underline and colour, which are put on the glyphs afterwards. The glyphs hold bare
 * pointers to font faces, kept alive by references in the Shaper.
 */
#include "engine/text/shaper.h"

#include <pango/pangocairo.h>

#if __has_feature(address_sanitizer)
// Fontconfig links its tables by offsets, which the leak checker cannot follow.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }
#endif

namespace tharn {
namespace {

// Text is shaped unhinted at one size and scaled from there.
constexpr int kUnitsPerEm = 64 * PANGO_SCALE;
// Keeps the width within an int: 10,000 ems are 655,360,000 Pango units.
constexpr float kWidestLine = 10'000;

// Naming the fallbacks keeps the look the same whatever else is installed. The CJK face is left
// to fontconfig, which picks it by language.
constexpr const char* kBodyFamilies = "Noto Sans,Noto Sans Arabic,Noto Sans Thai";
constexpr const char* kTitleFamilies = "Vollkorn,Noto Sans,Noto Sans Arabic,Noto Sans Thai";

float ToEms(int units) { return static_cast<float>(units) / kUnitsPerEm; }

PangoLayout* NewLayout(const std::string& language) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  // Rounding would set glyphs on whole steps of 1/64 em, and scaling up would make the uneven gaps
  // visible.
  pango_context_set_round_glyph_positions(context, false);
  pango_context_set_language(context, pango_language_from_string(language.c_str()));
  PangoLayout* layout = pango_layout_new(context);
  g_object_unref(context);
  return layout;
}

std::vector<TextLayout::CaretStop> CaretStops(PangoLayoutLine& line, const std::string& text) {
  const PangoLogAttr* characters = pango_layout_get_log_attrs_readonly(line.layout, nullptr);
  const char* first = text.c_str() + line.start_index;
  // The attributes go by character and the line by byte, so the bytes before the line are counted
  // as characters. There is one entry more than there are characters, which lets the loop stand on
  // the end of the text.
  characters += g_utf8_pointer_to_offset(text.c_str(), first);

  std::vector<TextLayout::CaretStop> stops;
  int previous = -1;
  for (const char* at = first; at <= first + line.length; at = g_utf8_next_char(at), ++characters) {
    if (!characters->is_cursor_position) continue;
    const int index = static_cast<int>(at - text.c_str());
    // The end of a line is the far edge of its last character, whichever way that one runs.
    const bool isEnd = at == first + line.length && previous >= 0;
    int x = 0;
    pango_layout_line_index_to_x(&line, isEnd ? previous : index, isEnd, &x);
    stops.push_back({static_cast<std::size_t>(index), ToEms(x)});
    previous = index;
  }
  // Label reads carets.front() on each line, so none may be left without a stop.
  if (stops.empty()) stops.push_back({static_cast<std::size_t>(line.start_index), 0});
  return stops;
}

}  // namespace

std::shared_ptr<Typeface> Retain(Typeface* face) {
  return {cairo_font_face_reference(face), cairo_font_face_destroy};
}

void Shaper::SetLanguage(const std::string& languageTag) {
  language_ = languageTag;
  // The next Shape makes a layout with the new language. faces_ stays, since glyphs handed out
  // earlier still point at its faces.
  layout_.reset();
}

std::vector<TextLayout::Line> Shaper::Shape(const StyledText& styled, const TextFormat& format,
                                            float width, Breaks breaks) {
  if (!layout_) layout_.reset(NewLayout(language_), g_object_unref);
  SetText(styled, format);
  // Rounds up, so that a line exactly as wide as the room is not broken for a fraction of a unit.
  // At -1 Pango does not wrap.
  pango_layout_set_width(layout_.get(),
                         width > 0 ? CeilToInt(std::min(width, kWidestLine) * kUnitsPerEm) : -1);
  // Anywhere still prefers to break between words, and splits a word only when it does not fit on
  // a line.
  pango_layout_set_wrap(layout_.get(),
                        breaks == Breaks::Anywhere ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);

  std::vector<TextLayout::Line> lines;
  for (GSList* line = pango_layout_get_lines_readonly(layout_.get()); line; line = line->next) {
    lines.push_back(ReadLine(*static_cast<PangoLayoutLine*>(line->data), styled, format));
  }
  return lines;
}

void Shaper::SetText(const StyledText& styled, const TextFormat& format) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family_static(
      font, format.font == Font::Title ? kTitleFamilies : kBodyFamilies);
  pango_font_description_set_absolute_size(font, kUnitsPerEm);
  pango_font_description_set_weight(font, format.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout_.get(), font);
  pango_font_description_free(font);

  PangoAttrList* attributes = pango_attr_list_new();
  // The title face would otherwise set numbers in old-style figures, whose 0 looks like an o.
  pango_attr_list_insert(attributes, pango_attr_font_features_new("lnum"));
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
  for (std::size_t i = 0; i < styled.spans.size(); ++i) {
    const auto& [start, style] = styled.spans[i];
    const auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index =
          i + 1 < styled.spans.size() ? styled.spans[i + 1].start : styled.text.size();
      // The list takes over the attribute, so it is not freed here.
      pango_attr_list_insert(attributes, attribute);
    };
    if (style.bold) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD));
    if (style.scale != 1) add(pango_attr_size_new_absolute(RoundToInt(style.scale * kUnitsPerEm)));
  }
  pango_layout_set_attributes(layout_.get(), attributes);
  pango_attr_list_unref(attributes);
  pango_layout_set_text(layout_.get(), styled.text.data(), static_cast<int>(styled.text.size()));
}

TextLayout::Line Shaper::ReadLine(PangoLayoutLine& source, const StyledText& styled,
                                  const TextFormat& format) {
  // A blank line has no runs, so it takes its size from the style at its start. Otherwise the size
  // grows from 0 to that of the largest glyph: scales 0.5 and 0.8 give 0.8.
  TextLayout::Line line{.size = source.runs ? 0 : styled.StyleAt(source.start_index).scale,
                        .rightToLeft = source.resolved_dir == PANGO_DIRECTION_RTL};
  // Runs come in visual order, left to right, so line.width serves as the pen position even in
  // right-to-left text.
  for (GSList* link = source.runs; link; link = link->next) {
    const auto& run = *static_cast<const PangoLayoutRun*>(link->data);
    PangoFont* font = run.item->analysis.font;
    cairo_scaled_font_t* scaled =
        font ? pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)) : nullptr;
    Typeface* face = scaled ? cairo_scaled_font_get_font_face(scaled) : nullptr;
    if (face && !faces_.contains(face)) faces_[face] = Retain(face);

    for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = run.glyphs->glyphs[i];
      // log_clusters counts bytes from the start of the run's item, so adding the item's offset
      // gives an index into the whole text.
      const TextStyle& style = styled.StyleAt(run.item->offset + run.glyphs->log_clusters[i]);
      // An empty glyph loses its face but keeps its advance, so it only takes room. Index 0 stands
      // for a character that the font lacks. Pango's y runs down and ours up, hence the minus.
      line.glyphs.push_back({.face = glyph.glyph == PANGO_GLYPH_EMPTY ? nullptr : face,
                             .index = glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG ? 0 : glyph.glyph,
                             .position = {line.width + ToEms(glyph.geometry.x_offset),
                                          -ToEms(glyph.geometry.y_offset)},
                             .advance = ToEms(glyph.geometry.width),
                             .size = style.scale,
                             .underline = format.underline || style.underline,
                             .color = style.color});
      line.width += line.glyphs.back().advance;
      line.size = std::max(line.size, style.scale);
    }
  }
  if (format.withCarets) line.carets = CaretStops(source, styled.text);
  return line;
}

}  // namespace tharn
