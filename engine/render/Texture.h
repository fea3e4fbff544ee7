#pragma once
// Textures as scene-side state: size, name and (for Texture2D) the pixels. The window layer
// uploads and samples them; nothing here touches a GPU.
//
// A texture is known by its instance: materials, lights and cameras share one through
// std::shared_ptr and code compares the pointers. Sizes are 1..kMaxSize pixels per side; a size
// outside that is a content error, logged and clamped.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Texture {
public:
    static constexpr int kMaxSize = 16384;  ///< pixels per side

    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    /// Stored for tools and the asset sweep of the window layer; not interpreted here.
    HideFlags hideFlags = HideFlags::None;

    int width() const { return width_; }    ///< pixels
    int height() const { return height_; }  ///< pixels

protected:
    Texture(int width, int height, const char* kind);
    struct EmptyTag {};
    explicit Texture(EmptyTag) : width_(0), height_(0) {}

private:
    int width_ = 1;
    int height_ = 1;
};

/// A picture in memory, RGBA8, row 0 at the bottom. A new texture is opaque black.
class Texture2D final : public Texture {
public:
    Texture2D(int width, int height);
    /// The one texture of 0 x 0 pixels: a slot's placeholder before its picture arrives. It has
    /// no pixels; GetPixel answers clear black and SetPixel does nothing.
    static std::shared_ptr<Texture2D> CreateEmpty();

    /// Pixel (x, y); coordinates outside the texture are clamped to its edge.
    Color32 GetPixel(int x, int y) const;
    /// Sets pixel (x, y); coordinates outside the texture are ignored.
    void SetPixel(int x, int y, Color32 color);
    /// width * height pixels, row by row from the bottom.
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    /// Replaces every pixel; a vector of another length is an error log and changes nothing.
    void SetPixels32(const std::vector<Color32>& pixels);
    /// Marks the pixels for upload by the window layer (which compares imageVersion()).
    void Apply() { ++imageVersion_; }
    int imageVersion() const { return imageVersion_; }

private:
    explicit Texture2D(EmptyTag tag) : Texture(tag) {}

    std::vector<Color32> pixels_;
    int imageVersion_ = 0;
};

/// A texture cameras render into (Camera::targetTexture) and materials sample.
class RenderTexture final : public Texture {
public:
    /// `depth`: bits of the depth buffer, 0, 16, 24 or 32; another value is an error log and 24.
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return depth_; }  ///< depth-buffer bits
    /// Asks the window layer for a power-of-two texture; stored, not interpreted here.
    bool isPowerOfTwo = false;

private:
    int depth_ = 24;
};

}  // namespace engine
