#pragma once
// Texture coordinates of a quad: the quad's top-left corner shows (left, top) and its
// bottom-right corner (right, bottom). Normalised to the image, origin at its top left,
// v growing downwards; left > right mirrors, values beyond 0..1 repeat the texture.
namespace engine {

struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

} // namespace engine
