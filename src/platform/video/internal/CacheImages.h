// Least-recently-used decoded frames, bounded in count and in bytes.
#pragma once

#include <list>
#include <memory>
#include <unordered_map>

#include "common/ImageRvb.h"

namespace movanu::plateforme {

class CacheImages {
public:
    void dimensionne(std::size_t octetsParImage, std::size_t imagesMax, std::size_t octetsMax);
    std::size_t capacite() const { return capacite_; }
    std::shared_ptr<const ImageRvb> cherche(int n);
    void range(int n, std::shared_ptr<const ImageRvb> image);
    void vide();
    // A picture of that size to decode into: one the cache let go of and nobody else holds, else a
    // new one. Reusing them spares the allocation and the kernel's zeroing of fresh pages, which
    // cost more than the decoding itself.
    std::shared_ptr<ImageRvb> tampon(int largeur, int hauteur);

private:
    void libere(std::shared_ptr<const ImageRvb> image);

    std::shared_ptr<ImageRvb> libre_; // the spare: the next frame takes it at once
    std::size_t capacite_ = 1;
    std::list<int> ordre_; // most recent first
    std::unordered_map<int, std::pair<std::shared_ptr<const ImageRvb>, std::list<int>::iterator>> images_;
};

} // namespace movanu::plateforme
