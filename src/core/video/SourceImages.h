// A video as a numbered sequence of pictures with their times.
#pragma once

#include <memory>
#include <string>

#include "common/ImageRvb.h"

namespace movanu {

struct InfosVideo {
    int images = 0;
    std::int64_t dureeMs = 0; // from the first frame to the end of the last
    int largeur = 0;
    int hauteur = 0;
    std::string codec; // the decoder's name
};

class SourceImages {
public:
    virtual ~SourceImages() = default;
    // False with a French reason when the file cannot be opened or decoded; nothing is open then.
    virtual bool ouvre(const std::string& chemin, std::string& erreur) = 0;
    virtual void ferme() = 0;
    virtual bool ouverte() const = 0;
    virtual const InfosVideo& infos() const = 0;
    // Time of frame n in milliseconds from the first frame (its own timestamp).
    virtual double tempsImage(int n) const = 0;
    // Frame n exactly, or null when it cannot be decoded.
    virtual std::shared_ptr<const ImageRvb> image(int n) = 0;
};

} // namespace movanu
