// The pitch of a sound frame by frame, as a voice or instrument analyser finds it: the YIN
// difference function (de Cheveigné and Kawahara, 2002), computed through FFTW, on frames of the
// first channel. A frame whose best period is no clear dip is unvoiced: no frequency is given
// for it rather than a wrong one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

class TTamponSon;

struct PointHauteur {
    double t = 0; // s from the first frame of the sound, at the frame's centre
    double frequence = 0; // Hz, 0 when unvoiced
    double confiance = 0; // 1 - the dip's depth in the normalised difference (1: perfectly periodic)
    bool voise = false;
};

struct ReglagesHauteur {
    double pas = 0.01; // s between frames
    double frequenceMin = 40;
    double frequenceMax = 2000; // and never above a quarter of the rate
    double seuil = 0.2; // the normalised difference a period must dip below
};

// One point per `pas` seconds inside frames `debut` to `fin` (none when the selection is shorter
// than two periods of the highest frequency sought).
std::vector<PointHauteur> SuitHauteur(const TTamponSon& son, std::uint32_t Fech, std::int32_t debut, std::int32_t fin,
    const ReglagesHauteur& reglages = {});

// The same on samples of their own; times from the first sample.
std::vector<PointHauteur> SuitHauteur(const std::vector<double>& echantillons, std::uint32_t Fech, const ReglagesHauteur& reglages = {});

// The median frequency of the voiced points, when there is one.
std::optional<double> FrequenceMediane(const std::vector<PointHauteur>& points);

// Rows (t, f) of the voiced points for Plotvexa and for a text file.
TableHauteur TableDeHauteur(const std::vector<PointHauteur>& points, std::optional<std::string> fichier);

} // namespace movanu
