// Pictures that come from the asset packages or from SVG.
#include <fmt/format.h>
#include <librsvg/rsvg.h>

#include <stdexcept>

#include "bake/picture.h"

namespace tharn::bake {
namespace {

// Without "size" the cut keeps its own size, and Resized then returns it without resampling.
Image Png(const Node& picture, Studio& studio) {
  const Bitmap& bitmap = studio.PackagePicture(picture["png"].Text());
  const Node crop = picture["crop"];
  Image image = crop ? bitmap.Cut(crop.Item(0).Whole(), crop.Item(1).Whole(), crop.Item(2).Whole(),
                                  crop.Item(3).Whole())
                     : bitmap.Cut(0, 0, bitmap.width, bitmap.height);
  const Vec2 size = picture["size"].Pair({float(image.Width()), float(image.Height())});
  return image.Resized(int(size.x), int(size.y));
}

Image Tile(const Node& picture, Studio& studio) {
  return studio.SheetCell(fmt::format("tilesetdefs/tileset_{}.txt", picture["set"].Text()),
                          picture["tile"].Text());
}

// The cell's key is pose, frame and direction with single spaces between them, as in "run 3 2"; a
// picture that gives none of them asks for "power 0 0".
Image Animation(const Node& picture, Studio& studio) {
  return studio.SheetCell(fmt::format("animations/{}.txt", picture["animation"].Text()),
                          fmt::format("{} {} {}", picture["pose"].Text("power"),
                                      picture["frame"].Whole(0), picture["direction"].Whole(0)));
}

// With preserveAspectRatio off, the view box is stretched to fill `size` on each axis by itself.
// Elements that set no fill come out white. They are pasted in as markup without escaping, so they
// must be well-formed.
Image RenderElements(const std::string& elements, const std::string& viewBox, Vec2 size) {
  return RenderSvg(
      fmt::format(
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="{}" preserveAspectRatio="none" )"
          R"(color="#fff" fill="#fff">{}</svg>)",
          viewBox, elements),
      size);
}

Image Icon(const Node& picture, Studio& studio) {
  return RenderElements(studio.IconBody(picture["icon"].Text()), "0 0 512 512",
                        picture["size"].Pair());
}

// With a "crop" of left, top, width and height, "size" is not read: 10, 20, 64, 32 gives a picture
// of 64 by 32 pixels, one for each unit. The document is then nested in another svg element, so it
// must not begin with an XML declaration.
Image Svg(const Node& picture, Studio& studio) {
  const std::string document = studio.OwnText(picture["svg"].Text());
  const Node crop = picture["crop"];
  if (!crop) return RenderSvg(document, picture["size"].Pair());
  const Vec2 size{crop.Item(2).Number(), crop.Item(3).Number()};
  return RenderElements(
      document,
      fmt::format("{} {} {} {}", crop.Item(0).Number(), crop.Item(1).Number(), size.x, size.y),
      size);
}

Image Shape(const Node& picture, Studio&) {
  std::string elements;
  const Node shape = picture["shape"];
  for (const Node& line : shape.IsList() ? shape.Items() : std::vector{shape})
    elements += line.Text();
  return RenderShape(elements, picture["size"].Pair());
}

constexpr Source kSources[] = {
    {"png", Png},   {"glyph", PaintGlyph}, {"tile", Tile},   {"animation", Animation},
    {"icon", Icon}, {"svg", Svg},          {"shape", Shape},
};

}  // namespace

// Cairo draws straight into `argb`, which starts out as zeros and so transparent, and which has to
// outlive the surface. Four bytes a pixel is the whole stride, as rows have no padding.
Image RenderSvg(const std::string& document, Vec2 size) {
  Image image(int(size.x), int(size.y));
  std::vector<uint32_t> argb(image.Pixels().size());
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(argb.data()), CAIRO_FORMAT_ARGB32, image.Width(),
      image.Height(), image.Width() * 4);
  cairo_t* cairo = cairo_create(surface);
  GError* error = nullptr;
  const auto* bytes = reinterpret_cast<const guint8*>(document.data());
  // Parsing and rendering report through the same `error`, which is still null when rendering
  // starts. It is thrown only after the cairo objects are released, since nothing else would free
  // them.
  if (RsvgHandle* handle = rsvg_handle_new_from_data(bytes, document.size(), &error)) {
    const RsvgRectangle viewport{0, 0, size.x, size.y};
    rsvg_handle_render_document(handle, cairo, &viewport, &error);
    g_object_unref(handle);
  }
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  if (error != nullptr) {
    const std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("bad SVG: " + message);
  }
  // Cairo's colours are already multiplied by alpha and stay so, as the blending in image.cpp
  // expects. Each value is a native integer with alpha on top, so the shifts hold for either byte
  // order.
  for (size_t i = 0; i < argb.size(); ++i) {
    const auto channel = [&](int shift) { return ((argb[i] >> shift) & 0xFF) / 255.0f; };
    image.Pixels()[i] = {channel(16), channel(8), channel(0), channel(24)};
  }
  return image;
}

// The view box puts 0,0 in the middle, where a new image has its pivot: a size of 100 by 40 gives
// "-50 -20 100 40".
Image RenderShape(const std::string& elements, Vec2 size) {
  return RenderElements(elements,
                        fmt::format("{} {} {} {}", -size.x / 2, -size.y / 2, size.x, size.y), size);
}

std::span<const Source> FileSources() { return kSources; }

}  // namespace tharn::bake
