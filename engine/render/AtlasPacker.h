#pragma once
// Places pictures side by side on square atlas pages, so that a backend can keep many
// small pictures in one texture and draw them in one go. Pictures go on shelves (rows of
// pictures of about one height), each with a border of `padding` pixels that repeats its
// edge pixels: filtering at a picture's edge reads its own colours, never a neighbour's,
// so a picture in an atlas looks as it does in a texture of its own. Nothing is removed.
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Image;

class AtlasPacker {
public:
    AtlasPacker(int pageSize, int padding);

    // Where a picture lies: its page, and its top-left pixel inside its border.
    struct Place {
        int page = 0;
        int x = 0, y = 0;
    };

    // A place for a picture of that size (opening a new page when none has room); none
    // for a picture that does not fit on an empty page.
    std::optional<Place> place(int width, int height);
    int pageCount() const { return static_cast<int>(m_pageHeights.size()); }
    int pageSize() const { return m_pageSize; }
    int padding() const { return m_padding; }

    // The picture's pixels (RGBA) with its border around them: (width + 2 padding) x
    // (height + 2 padding), the border's pixels copies of the nearest edge pixel.
    static std::vector<uint8_t> padded(const Image& image, int padding);

private:
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int used = 0; // width taken from the left
    };
    Shelf* shelfFor(int width, int height);
    Shelf* openShelf(int height);

    int m_pageSize;
    int m_padding;
    std::vector<Shelf> m_shelves;
    std::vector<int> m_pageHeights; // rows taken by each page's shelves, from the top
};

} // namespace engine
