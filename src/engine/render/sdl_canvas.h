// Sends frames to an SDL renderer, and keeps the textures that they need.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/page_loader.h"

namespace tharn {

class GlyphSheet;

class SdlCanvas {
 public:
  enum class Wait { ForLargePictures, ForAll };

  // The renderer must outlive the canvas.
  explicit SdlCanvas(SDL_Renderer* renderer);

  // One call for each batch. `now` is in seconds, and ages the pages that are not drawn from.
  void Draw(const DrawList& list, GlyphSheet& glyphs, double now, Wait wait);

  // Starts loading a page that will be needed soon.
  void Expect(const AtlasPage* page, double now);

  int LoadedPageCount() const { return static_cast<int>(pages_.size()); }

  // What the textures take in the renderer's memory, mipmap levels included.
  std::size_t TextureBytes() const;

 private:
  struct Texture {
    std::shared_ptr<SDL_Texture> handle;
    int width = 0;
    int height = 0;
    double lastUsed = 0;
    bool mipmaps = false;

    std::size_t Bytes() const;
  };

  Texture NewTexture(int width, int height) const;
  void AddMipmaps(Texture& texture) const;
  void LoadPages(const DrawList& list, double now, Wait wait);
  void UnloadIdlePages(double now);
  void UploadGlyphs(GlyphSheet& glyphs);
  SDL_BlendMode ModeFor(Blend blend) const;
  void Submit(const Batch& batch, const Texture& texture);
  void SubmitGlyphsInSoftware(const Batch& batch, const Texture& texture);
  void SubmitTriangles(const Texture& texture, std::span<const int> indices);

  SDL_Renderer* renderer_;
  Alpha alpha_ = Alpha::Premultiplied;
  bool isOpenGl_ = false;
  std::map<const AtlasPage*, Texture> pages_;
  PageLoader loader_;
  Texture glyphs_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace tharn
