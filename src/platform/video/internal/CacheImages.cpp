/*
 * Keeps decoded frames by number in a map, with a list ordering them from most to least recently
 * used. Each map entry holds its list position, so a hit moves to the front without a search. An
 * evicted picture may become the spare that tampon hands out.
 */
#include "platform/video/internal/CacheImages.h"

#include <algorithm>

namespace movanu::plateforme {

void CacheImages::dimensionne(std::size_t octetsParImage, std::size_t imagesMax, std::size_t octetsMax)
{
    vide();
    // With 4 MiB frames, a 160 MiB budget and at most 64 frames, 40 are kept; the result is never
    // below one.
    capacite_ = std::max<std::size_t>(1, std::min(imagesMax, octetsMax / std::max<std::size_t>(octetsParImage, 1)));
}

std::shared_ptr<const ImageRvb> CacheImages::cherche(int n)
{
    auto it = images_.find(n);
    if (it == images_.end()) {
        return nullptr;
    }
    // splice moves the node itself, so the iterator stored in the map stays valid.
    ordre_.splice(ordre_.begin(), ordre_, it->second.second);
    return it->second.first;
}

void CacheImages::range(int n, std::shared_ptr<const ImageRvb> image)
{
    if (auto it = images_.find(n); it != images_.end()) {
        ordre_.splice(ordre_.begin(), ordre_, it->second.second);
        it->second.first = std::move(image);
        return;
    }
    if (images_.size() >= capacite_) {
        auto vieille = images_.find(ordre_.back());
        libere(std::move(vieille->second.first));
        images_.erase(vieille);
        ordre_.pop_back();
    }
    ordre_.push_front(n);
    images_.emplace(n, std::make_pair(std::move(image), ordre_.begin()));
}

void CacheImages::vide()
{
    ordre_.clear();
    images_.clear();
    libre_.reset();
}

void CacheImages::libere(std::shared_ptr<const ImageRvb> image)
{
    // Only a picture no caller still shows may be written over.
    if (image && image.use_count() == 1) {
        libre_ = std::const_pointer_cast<ImageRvb>(std::move(image));
    }
}

std::shared_ptr<ImageRvb> CacheImages::tampon(int largeur, int hauteur)
{
    // Taking the spare empties libre_, so one buffer is never handed out twice.
    std::shared_ptr<ImageRvb> i = std::move(libre_);
    if (i && i->largeur == largeur && i->hauteur == hauteur && i.use_count() == 1) {
        return i;
    }
    return std::make_shared<ImageRvb>(largeur, hauteur, ImageRvb::AEcrire{});
}

} // namespace movanu::plateforme
