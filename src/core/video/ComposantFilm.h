// Where a film stands in the second video window's player: a position in seconds and, when the
// source counts its frames, a frame number. Frames are addressed by number or by time; a request
// outside the film is ignored, as the window relies on.
#pragma once

#include <functional>
#include <memory>

#include "video/SourceImages.h"

namespace movanu {

class ComposantFilm {
public:
    explicit ComposantFilm(SourceImages& source)
        : source_(source)
    { }

    // After the source opened a file: the first frame.
    void Initialise();

    double Position = 0; // s, the time asked for (a slider's time lies between two frames)
    // s, the presented frame's own time: what a measurement records.
    double TempsImage() const;
    double Longueur() const; // s
    unsigned NombreImages() const; // 0 when the source cannot number its frames
    unsigned NumeroImage = 0;

    // False when ignored: no numbering, or n beyond the last frame.
    bool AllerImage(long n);
    // False when ignored: t before 0 or beyond the length.
    bool AllerTemps(double t);
    // The first frame, by number or by time.
    bool AllerDebut() { return NombreImages() > 0 ? AllerImage(0) : AllerTemps(0); }

    // Called after each accepted move with the position and frame number left.
    std::function<void(double ancienTemps, unsigned ancienneImage)> Presente;

    // The frame presented, or null when it cannot be decoded.
    std::shared_ptr<const ImageRvb> Image() const;

private:
    SourceImages& source_;
    int indice_ = 0; // the source's index of the frame presented
};

} // namespace movanu
