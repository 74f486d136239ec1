// Intensity at one or two points of a webcam picture, frame after frame, against a steady clock:
// the fringes of a Michelson interferometer passing its ring centre (and a reference laser trace).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

struct PointMichelson {
    int x = 0;
    int y = 0;
    bool operator==(const PointMichelson&) const = default;
};

class ModeleMichelson {
public:
    static constexpr int kMesuresMax = 65001; // indices 0 .. 65000
    static constexpr int kPasAxe = 256;

    ModeleMichelson();

    // Mean of the 3 x 3 luminance bytes around (x, y), in rows of `LargeurImage` bytes, mapped so
    // that video black (16) reads 0: (S - 144) / 2115.
    double IntensitePoint(const std::uint8_t* luminance, int x, int y) const;

    // A new picture size: both points back to their places.
    void Connecte(int largeur, int hauteur);

    // Pointing on the still picture (left button). Press: which point is grabbed (0 none, 1 Na,
    // 2 Laser; the nearer within 8 pixels, Na on a tie). Move and release keep 4 pixels (move) or
    // 5 (release) from the edges so that the 3 x 3 block stays inside.
    int Saisit(int x, int y, bool deuxPoints);
    void Deplace(int x, int y, int largeur, int hauteur);
    void Relache(int x, int y, int largeur, int hauteur);

    // A run. `Mesure` records frame `NbMesures` at `temps` seconds from Start; the answer says
    // whether the time axis grew (full repaint) and whether the arrays are full (stop).
    void Debut();
    struct Suite {
        bool axeEtendu = false;
        bool plein = false;
    };
    Suite Mesure(const std::uint8_t* luminance, double temps, bool deuxPoints);

    // The plot: pixel of a time and of an intensity, for a box of the given size.
    double EchelleX(int largeurBoite) const;
    int XTemps(double t, double echelleX) const;
    static int YIntensite(double v, int hauteurBoite);

    TableMichelson Table(bool deuxPoints, bool avecFranges) const;

    PointMichelson PointNa{160, 120};
    PointMichelson PointLaser{100, 100};
    int LargeurImage = 320;
    int HauteurImage = 240;
    int ModePoint = 0;
    std::vector<double> IntensiteNa;
    std::vector<double> IntensiteLaser;
    std::vector<double> Temps;
    int NbMesures = 0;
    int NbPointsAxe = kPasAxe;
};

// Fringes counted from two signals in quadrature (points about a quarter of a fringe apart):
// (see `AnalyseFranges` for when a count can be trusted)
// each is brought to -1..1 by its own extremes (over the record, then, past four fringes, over the
// fewest frames around each sample in which the phase spans two and a half fringes, which a
// drifting camera gain needs, and which a trembling still mirror does not fool), the phase of the
// ellipse they trace is unwrapped, and the count at each sample is the phase travelled since the
// first over 2π, signed by the direction of travel. From the first step of almost half a fringe or
// more, whose direction cannot be told, the count is NaN (unknown). Fewer than two samples, or a
// flat signal, count 0. A run's running count is this over the frames so far.
std::vector<double> CompteFranges(const std::vector<double>& a, const std::vector<double>& b);

// The same, with what makes a count trustworthy or not.
struct AnalyseDesFranges {
    std::vector<double> compte;
    // The phase difference of the two signals, in degrees (90 for points a quarter of a fringe
    // apart); negative when the record covers less than a fringe and cannot tell.
    double dephasage = -1;
    // Too far from quadrature (beyond 45° of it): the count means nothing.
    bool horsQuadrature = false;
    // The points wander around the centre instead of turning round it: noise, a still mirror.
    bool bruitSeul = false;
    // Samples whose phase moved by almost half a fringe or more since the one before: the motion
    // is too fast for the frame rate. The count is unknown from the first (`invalideDepuis`, -1
    // when there is none).
    int pasTropGrands = 0;
    int invalideDepuis = -1;
    // What to tell the user instead of (or beside) the count; empty when all is well.
    std::string avertissement() const;
};
AnalyseDesFranges AnalyseFranges(const std::vector<double>& a, const std::vector<double>& b);

// The figure the two signals trace against each other (a Lissajous figure), each brought to -1..1
// by its extremes: round when the points are in quadrature and the contrast good, a line when
// they are on one phase. With the ellipse fitted to it (x = x0 + A cos φ, y = y0 + B sin(φ + δ))
// and the phase difference in degrees (90 - δ), when there is one.
struct FigureLissajous {
    std::vector<double> x;
    std::vector<double> y;
    bool ellipse = false;
    double x0 = 0, y0 = 0, A = 0, B = 0, delta = 0;
    double dephasage = -1;
};
FigureLissajous Lissajous(const std::vector<double>& a, const std::vector<double>& b);

} // namespace movanu
