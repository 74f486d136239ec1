// A picture in memory: rows from top to bottom, three bytes per pixel (red, green, blue).
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace movanu {

// An allocator that leaves bytes grown by resize() as they are: a decoder writes every byte of
// its frame, and zeroing megabytes per frame first cost more than decoding it.
template <class T> struct SansMiseAZero : std::allocator<T> {
    template <class U> struct rebind {
        using other = SansMiseAZero<U>;
    };
    SansMiseAZero() = default;
    template <class U> SansMiseAZero(const SansMiseAZero<U>&) noexcept { }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A> void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
};

struct ImageRvb {
    int largeur = 0;
    int hauteur = 0;
    std::vector<std::uint8_t, SansMiseAZero<std::uint8_t>> rvb;

    ImageRvb() = default;
    // A black picture.
    ImageRvb(int l, int h)
        : largeur(l)
        , hauteur(h)
        , rvb(static_cast<std::size_t>(l) * static_cast<std::size_t>(h) * 3, 0)
    { }
    // A picture whose every byte the caller is about to write.
    struct AEcrire { };
    ImageRvb(int l, int h, AEcrire)
        : largeur(l)
        , hauteur(h)
    {
        rvb.resize(static_cast<std::size_t>(l) * static_cast<std::size_t>(h) * 3);
    }

    std::size_t taille() const { return rvb.size(); }

    std::uint8_t* pixel(int x, int y)
    {
        return rvb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
    const std::uint8_t* pixel(int x, int y) const
    {
        return rvb.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(largeur) + static_cast<std::size_t>(x)) * 3;
    }
};

// Writes a 24-bit uncompressed BMP. Returns false when the file cannot be written.
bool EcritBmp24(const std::string& chemin, const ImageRvb& image, std::string* raison = nullptr);

} // namespace movanu
