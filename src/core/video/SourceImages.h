// A video as a numbered sequence of pictures with their times.
#pragma once

#include <memory>
#include <string>

#include "common/ImageRvb.h"
#include "video/TempsImages.h"

namespace movanu {

struct InfosVideo {
    int images = 0;
    std::int64_t dureeMs = 0; // from the first frame to the end of the last
    // The picture as shown, in square pixels: the stored size stretched by the pixel aspect
    // (never shrunk, so no stored pixel is lost), and turned upright.
    int largeur = 0;
    int hauteur = 0;
    // As stored in the file, before the pixel aspect and the rotation.
    int largeurStockee = 0;
    int hauteurStockee = 0;
    // The shape of a stored pixel, width over height (16:15 for PAL 4:3).
    int aspectNum = 1;
    int aspectDen = 1;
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
    // The frame on display at `ms` milliseconds: the last one starting at or before it; -1 when
    // there is none. A source that cannot number its frames gives its own answer.
    virtual int imageAuTemps(double ms) const
    {
        return DerniereImageAvant(infos().images, [this](int i) { return tempsImage(i); }, ms);
    }
    // Frame n exactly, or null when it cannot be decoded.
    virtual std::shared_ptr<const ImageRvb> image(int n) = 0;
};

} // namespace movanu
