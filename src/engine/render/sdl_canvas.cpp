#include "engine/render/sdl_canvas.h"

#include <SDL_opengl.h>

#include "base/log.h"
#include "engine/text/glyph_sheet.h"

namespace tharn {
namespace {

// Loading a page again costs a hitch, so idle ones go early only when they take much memory.
constexpr double kIdleSeconds = 180;
constexpr double kIdleSecondsOverBudget = 10;
constexpr std::size_t kBudgetBytes = 512 << 20;
constexpr float kLargeShareOfScreen = 0.25f;
constexpr int kTallestFlatGlyph = 24;

SDL_BlendMode PremultipliedMode(SDL_BlendFactor kept) {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, kept, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD);
}

SDL_Rect Between(Vec2 bottomLeft, Vec2 topRight) {
  return {RoundToInt(bottomLeft.x), RoundToInt(topRight.y), RoundToInt(topRight.x - bottomLeft.x),
          RoundToInt(bottomLeft.y - topRight.y)};
}

template <class Function>
Function* GlFunction(const char* name) {
  return reinterpret_cast<Function*>(SDL_GL_GetProcAddress(name));
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  isOpenGl_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::string_view(info.name) == "opengl";
  // The software renderer knows only SDL's own blend modes.
  if (SDL_SetRenderDrawBlendMode(renderer, ModeFor(Blend::Normal)) != 0) alpha_ = Alpha::Straight;
}

void SdlCanvas::Draw(const DrawList& list, GlyphSheet& glyphs, double now, Wait wait) {
  LoadPages(list, now, wait);
  UploadGlyphs(glyphs);
  const Rgba background = list.Background();
  SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
  SDL_RenderClear(renderer_);
  for (const Batch& batch : list.Batches()) {
    if (!batch.brush.page) {
      Submit(batch, glyphs_);
    } else if (const auto page = pages_.find(batch.brush.page); page != pages_.end()) {
      Submit(batch, page->second);
    }
  }
  UnloadIdlePages(now);
}

void SdlCanvas::Expect(const AtlasPage* page, double now) {
  if (const auto loaded = pages_.find(page); loaded != pages_.end()) {
    loaded->second.lastUsed = now;
  } else {
    loader_.Request(page, alpha_);
  }
}

SdlCanvas::Texture SdlCanvas::NewTexture(int width, int height) const {
  SDL_Texture* handle =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!handle) {
    Log::Error("No texture of {} by {} pixels: {}", width, height, SDL_GetError());
    return {nullptr, width, height};
  }
  SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
  return {{handle, SDL_DestroyTexture}, width, height};
}

// SDL has no mipmaps, and without them a large icon drawn small sparkles. Only two levels, because
// the gaps between sprites are narrow; the bias keeps the full picture down to half its size.
void SdlCanvas::AddMipmaps(Texture& texture) const {
  if (!isOpenGl_ || !SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object")) return;
  const auto setParameter = GlFunction<decltype(glTexParameterf)>("glTexParameterf");
  const auto generate = GlFunction<void(GLenum)>("glGenerateMipmap");
  if (!setParameter || !generate || SDL_GL_BindTexture(texture.handle.get(), nullptr, nullptr) != 0)
    return;
  setParameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
  setParameter(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f);
  setParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  generate(GL_TEXTURE_2D);
  SDL_GL_UnbindTexture(texture.handle.get());
  texture.mipmaps = true;
}

void SdlCanvas::LoadPages(const DrawList& list, double now, Wait wait) {
  // An effect may come a moment late, but a missing backdrop would flash. That is a change of
  // screens, where it is better to wait and show the new one whole.
  for (const Batch& batch : list.Batches()) {
    if (!batch.brush.page) continue;
    Expect(batch.brush.page, now);
    const bool isLarge = batch.covered > kLargeShareOfScreen * list.Width() * list.Height();
    if (isLarge && !pages_.contains(batch.brush.page)) wait = Wait::ForAll;
  }
  if (wait == Wait::ForAll) {
    for (const Batch& batch : list.Batches()) loader_.WaitFor(batch.brush.page);
  }

  for (const auto& [page, bitmap] : loader_.TakeReady()) {
    Texture& texture = pages_[page] = NewTexture(bitmap.width, bitmap.height);
    texture.lastUsed = now;
    SDL_UpdateTexture(texture.handle.get(), nullptr, bitmap.pixels.data(),
                      bitmap.width * sizeof(Rgba));
    if (page->mipmaps) AddMipmaps(texture);
  }
}

std::size_t SdlCanvas::Texture::Bytes() const {
  // Each of the two levels below the picture is a quarter of the one above it.
  constexpr double kWithMipmaps = 1 + 1 / 4.0 + 1 / 16.0;
  const std::size_t picture = sizeof(Rgba) * width * height;
  return mipmaps ? static_cast<std::size_t>(picture * kWithMipmaps) : picture;
}

std::size_t SdlCanvas::TextureBytes() const {
  std::size_t bytes = glyphs_.Bytes();
  for (const auto& [page, texture] : pages_) bytes += texture.Bytes();
  return bytes;
}

void SdlCanvas::UnloadIdlePages(double now) {
  std::size_t bytes = 0;
  for (const auto& [page, texture] : pages_) bytes += texture.Bytes();
  const double patience = bytes > kBudgetBytes ? kIdleSecondsOverBudget : kIdleSeconds;
  std::erase_if(pages_, [&](const auto& entry) { return now - entry.second.lastUsed > patience; });
}

void SdlCanvas::UploadGlyphs(GlyphSheet& glyphs) {
  const Bitmap& sheet = glyphs.Pixels();
  GlyphSheet::Rows rows = glyphs.TakeChangedRows();
  if (glyphs_.height != sheet.height) {
    glyphs_ = NewTexture(sheet.width, sheet.height);
    rows = {0, sheet.height};
  }
  if (rows.first >= rows.end) return;

  const SDL_Rect area{0, rows.first, sheet.width, rows.end - rows.first};
  std::vector<Rgba> pixels(&sheet.At(0, rows.first), &sheet.At(0, rows.first) + area.w * area.h);
  if (alpha_ == Alpha::Straight) {
    for (Rgba& pixel : pixels) pixel = {255, 255, 255, pixel.a};
  }
  SDL_UpdateTexture(glyphs_.handle.get(), &area, pixels.data(), area.w * sizeof(Rgba));
}

SDL_BlendMode SdlCanvas::ModeFor(Blend blend) const {
  const bool additive = blend == Blend::Additive;
  if (alpha_ == Alpha::Straight) return additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  return PremultipliedMode(additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

void SdlCanvas::Submit(const Batch& batch, const Texture& texture) {
  if (!texture.handle) return;
  vertices_.clear();
  for (const auto& [position, texel, straight] : batch.vertices) {
    const Rgba color = alpha_ == Alpha::Straight ? straight : straight.Premultiplied();
    vertices_.push_back({{position.x, position.y},
                         {color.r, color.g, color.b, color.a},
                         // SDL refuses a whole batch for one coordinate that rounding put outside.
                         {Clamp01(texel.x / texture.width), Clamp01(texel.y / texture.height)}});
  }
  SDL_SetTextureBlendMode(texture.handle.get(), ModeFor(batch.brush.blend));
  if (alpha_ == Alpha::Straight && !batch.brush.page) return SubmitGlyphsInSoftware(batch, texture);
  SubmitTriangles(texture, batch.indices);
}

// The software renderer stretches a triangle's texture by a pixel, which smears small text, so
// glyphs that stand upright are copied instead. They lose their gradient unless they are large.
void SdlCanvas::SubmitGlyphsInSoftware(const Batch& batch, const Texture& texture) {
  SDL_Texture* handle = texture.handle.get();
  for (std::span<const int> rest = batch.indices; !rest.empty();) {
    // The triangles of one patch fan out from its first corner.
    std::size_t count = 3;
    while (count < rest.size() && rest[count] == rest[0]) count += 3;
    const std::span<const int> fan = rest.first(count);
    rest = rest.subspan(count);

    const Vertex& bottomLeft = batch.vertices[fan[0]];
    const Vertex& topRight = batch.vertices[fan[2]];
    const SDL_Rect from = Between(bottomLeft.texel, topRight.texel);
    const SDL_Rect to = Between(bottomLeft.position, topRight.position);
    const bool upright = count == 6 && from.w > 0 && from.h > 0 && from.w == to.w && from.h == to.h;
    if (!upright || (bottomLeft.color != topRight.color && to.h > kTallestFlatGlyph)) {
      SubmitTriangles(texture, fan);
      continue;
    }
    SDL_SetTextureColorMod(handle, topRight.color.r, topRight.color.g, topRight.color.b);
    SDL_SetTextureAlphaMod(handle, topRight.color.a);
    SDL_RenderCopy(renderer_, handle, &from, &to);
  }
}

void SdlCanvas::SubmitTriangles(const Texture& texture, std::span<const int> indices) {
  // SDL checks every vertex that it is given, so it is given only those in use.
  const auto [first, last] = std::ranges::minmax(indices);
  indices_.clear();
  for (const int index : indices) indices_.push_back(index - first);
  SDL_RenderGeometry(renderer_, texture.handle.get(), &vertices_[first], last - first + 1,
                     indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace tharn
