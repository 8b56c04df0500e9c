/*
 * Converts between eight-bit pictures with straight alpha and Image, whose float colours are
 * premultiplied, and reads and writes picture files through gdk-pixbuf. Cut multiplies colour by
 * alpha on the way to an Image, and the constructor from an Image divides it out again.
 */
#include "bake/bitmap.h"

#include <fmt/format.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace tharn::bake {
namespace {

using Pixbuf = std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)>;

// Adding a half rounds to the nearest step: 0.5 gives 128.
uint8_t ToByte(float value) {
  return uint8_t(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f);
}

// A texture filter mixes in the colour of transparent pixels, so those get their neighbours' colour.
Pixel Surroundings(const Image& image, int x, int y) {
  // The colours are premultiplied, so the sum weighs each neighbour by its coverage, and the
  // caller's division by alpha makes it an average.
  Pixel sum;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) sum += image.Get(x + dx, y + dy);
  }
  return sum;
}

}  // namespace

Bitmap::Bitmap(const Image& image) : Bitmap(image.Width(), image.Height()) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint8_t alpha = ToByte(image.At(x, y).a);
      const Pixel colour = alpha > 0 ? image.At(x, y) : Surroundings(image, x, y);
      // A visible pixel has an alpha of at least 0.5 / 255, about 0.002, so only transparent ones
      // with next to nothing around them stop here; they stay all zero.
      if (colour.a < 0.001f) continue;
      At(x, y) = {ToByte(colour.r / colour.a), ToByte(colour.g / colour.a), ToByte(colour.b / colour.a), alpha};
    }
  }
}

Bitmap Bitmap::Load(const std::filesystem::path& file) {
  const Pixbuf pixbuf(gdk_pixbuf_new_from_file(file.c_str(), nullptr), g_object_unref);
  if (!pixbuf) throw std::runtime_error(fmt::format("cannot read the picture {}", file.string()));
  Bitmap bitmap(gdk_pixbuf_get_width(pixbuf.get()), gdk_pixbuf_get_height(pixbuf.get()));
  const int channels = gdk_pixbuf_get_n_channels(pixbuf.get());
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows may end in unused bytes, so each starts from the stride, not from the width.
    const guint8* in = gdk_pixbuf_read_pixels(pixbuf.get()) + y * gdk_pixbuf_get_rowstride(pixbuf.get());
    for (int x = 0; x < bitmap.width; ++x, in += channels) {
      bitmap.At(x, y) = {in[0], in[1], in[2], channels == 4 ? in[3] : uint8_t{255}};
    }
  }
  return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  // The pixbuf borrows the pixels and does not free them, so they must stay in place until it is
  // gone; front() needs at least one.
  const Pixbuf pixbuf(gdk_pixbuf_new_from_data(pixels.front().data(), GDK_COLORSPACE_RGB, true, 8, width, height,
                                               width * 4, nullptr, nullptr),
                      g_object_unref);
  if (!gdk_pixbuf_save(pixbuf.get(), file.c_str(), "png", nullptr, "compression", "2", nullptr)) {
    throw std::runtime_error(fmt::format("cannot write {}", file.string()));
  }
}

Image Bitmap::Cut(int left, int top, int cutWidth, int cutHeight) const {
  if (left < 0 || top < 0 || cutWidth < 0 || cutHeight < 0 || left + cutWidth > width || top + cutHeight > height) {
    throw std::runtime_error(fmt::format("the crop [{}, {}, {}, {}] reaches outside a picture of {}x{}", left, top,
                                         cutWidth, cutHeight, width, height));
  }
  Image image(cutWidth, cutHeight);
  for (int y = 0; y < cutHeight; ++y) {
    for (int x = 0; x < cutWidth; ++x) {
      const auto [r, g, b, a] = At(left + x, top + y);
      image.At(x, y) = Pixel{r / 255.0f, g / 255.0f, b / 255.0f, 1} * (a / 255.0f);
    }
  }
  return image;
}

}  // namespace tharn::bake
