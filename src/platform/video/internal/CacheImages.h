// Least-recently-used decoded frames, bounded in count and in bytes. `Image` is any picture with
// a byte size (`taille()`): RGB frames or frames as the codec gave them.
#pragma once

#include <algorithm>
#include <list>
#include <memory>
#include <unordered_map>

namespace movanu::plateforme {

template <class Image> class CacheImages {
public:
    void dimensionne(std::size_t octetsParImage, std::size_t imagesMax, std::size_t octetsMax)
    {
        vide();
        capacite_ = std::max<std::size_t>(1, std::min(imagesMax, octetsMax / std::max<std::size_t>(octetsParImage, 1)));
    }
    std::size_t capacite() const { return capacite_; }

    std::shared_ptr<const Image> cherche(int n)
    {
        auto it = images_.find(n);
        if (it == images_.end()) {
            return nullptr;
        }
        ordre_.splice(ordre_.begin(), ordre_, it->second.second);
        return it->second.first;
    }

    void range(int n, std::shared_ptr<const Image> image)
    {
        if (auto it = images_.find(n); it != images_.end()) {
            ordre_.splice(ordre_.begin(), ordre_, it->second.second);
            it->second.first = std::move(image);
            return;
        }
        reduit(capacite_ - 1);
        ordre_.push_front(n);
        images_.emplace(n, std::make_pair(std::move(image), ordre_.begin()));
    }

    // Lets go of the least recently used pictures beyond `nombre`; how many it let go.
    std::size_t reduit(std::size_t nombre)
    {
        const std::size_t avant = images_.size();
        while (images_.size() > nombre) {
            auto vieille = images_.find(ordre_.back());
            libere(std::move(vieille->second.first));
            images_.erase(vieille);
            ordre_.pop_back();
        }
        return avant - images_.size();
    }

    void vide()
    {
        ordre_.clear();
        images_.clear();
        libre_.reset();
    }

    // A picture of `octets` bytes to decode into: the one the cache let go of last, when nobody
    // else holds it; else null, and the caller makes a new one. Reusing them spares the allocation
    // and the kernel's zeroing of fresh pages, which cost more than the decoding itself.
    std::shared_ptr<Image> tampon(std::size_t octets)
    {
        std::shared_ptr<Image> i = std::move(libre_);
        return i && i->taille() == octets && i.use_count() == 1 ? i : nullptr;
    }

private:
    void libere(std::shared_ptr<const Image> image)
    {
        // Only a picture no caller still shows may be written over.
        if (image && image.use_count() == 1) {
            libre_ = std::const_pointer_cast<Image>(std::move(image));
        }
    }

    std::shared_ptr<Image> libre_; // the spare: the next frame takes it at once
    std::size_t capacite_ = 1;
    std::list<int> ordre_; // most recent first
    std::unordered_map<int, std::pair<std::shared_ptr<const Image>, std::list<int>::iterator>> images_;
};

} // namespace movanu::plateforme
