/*
 * Loads and saves PNG files through SDL_image and premultiplies bitmaps in place. Loading and
 * saving both wrap the bitmap's pixels in a surface, so SDL works directly on its memory.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <memory>
#include <stdexcept>

namespace tharn {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A surface over the bitmap's own memory.
Surface View(const Bitmap& bitmap) {
  // The surface does not own the pixels, so the bitmap must outlive it. Rows are packed, four
  // bytes to a pixel.
  return {SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba*>(bitmap.pixels.data()), bitmap.width,
                                             bitmap.height, 32, bitmap.width * 4,
                                             SDL_PIXELFORMAT_RGBA32),
          SDL_FreeSurface};
}

// The decoder's own set-up is not safe to run on two threads at once; this is.
void PrepareDecoder() { [[maybe_unused]] static const int kReady = IMG_Init(IMG_INIT_PNG); }

}  // namespace

Bitmap LoadPng(const std::string& file) {
  PrepareDecoder();
  const Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error("cannot read " + file + ": " + IMG_GetError());
  Bitmap bitmap(loaded->w, loaded->h);
  // With blending on, the blit would mix translucent pixels into the new bitmap instead of copying
  // their colour and alpha. The blit also converts the file's pixel format to RGBA.
  SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(loaded.get(), nullptr, View(bitmap).get(), nullptr);
  return bitmap;
}

void SavePng(const Bitmap& bitmap, const std::string& file) {
  PrepareDecoder();
  const Surface surface = View(bitmap);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
  }
}

// Not to be repeated on one bitmap: a second call would multiply the colours by alpha again.
void Premultiply(Bitmap& bitmap) {
  for (Rgba& pixel : bitmap.pixels) pixel = pixel.Premultiplied();
}

}  // namespace tharn
