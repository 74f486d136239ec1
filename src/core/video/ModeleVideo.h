// One video measurement: clicked pixels per frame, their times, and the calibration that turns
// them into metres.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "common/Homographie.h"
#include "transfer/Redacteurs.h"

namespace movanu {

inline constexpr int kLignesMax = 32769;
inline constexpr int kMobilesMax = 5;

struct PointPixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PointPixel&) const = default;
};

enum class DirectionAxe { HautDroite, BasDroite, HautGauche, BasGauche };

// A tracked position to a fraction of a pixel, with its standard uncertainty (pixels).
struct PositionFine {
    double x = 0;
    double y = 0;
    double sigma = 0;
};

// What EnregistrePoint did.
enum class ResultatPoint {
    Enregistre, // a point of the row being built
    LigneComplete, // the row is complete: step one frame forward (or stop on the last frame)
    TablePleine, // "Nombre maximal de lignes atteint": nothing recorded
};

class ModeleVideo {
public:
    ModeleVideo();

    // Fixed arrays, so that recording never allocates.
    std::array<std::array<PointPixel, kLignesMax>, kMobilesMax + 1> Points{};
    std::array<double, kLignesMax> Temps{};
    int NbreLignes = 0;
    int PointCourant = 1;
    int NbrePoints = 1; // n, 1 to 5
    bool OrigineMobile = false;
    std::array<PointPixel, 8> Clic{};
    int OrigineX = 0;
    int OrigineY = 0;
    double LongueurEchelle = 1;
    DirectionAxe Axe = DirectionAxe::HautDroite;
    double FacteurX = 1;
    double FacteurY = -1;
    double Resolution = 1;
    int Incertitude = 1; // pixels, 1 to 8
    double TempsCourant = 0;
    double DureeImage = 0.04;
    int ImagesParSeconde = 25;
    double OrigineTemps = 0;
    double DureeTotale = 0;
    bool VideoOuverte = false;
    int Largeur = 0; // the film's frame, in its pixels
    int Hauteur = 0;
    bool TempsEnImages = false; // the player counts frames instead of milliseconds
    // Sub-pixel tracking: mobile 1's positions are Fines (to 0.01 pixel), sent with their sigma.
    std::array<PositionFine, kLignesMax> Fines{};
    bool PositionsFines = false;
    // The plane of motion filmed at an angle: from film pixels to metres in that plane (x along a
    // known rectangle's first edge, y along its second), which then replaces the scale and the
    // axes' direction; positions are taken from the origin's own place in the plane.
    std::optional<Homographie> Plan;
    // The x axis turned this many degrees anticlockwise from the picture's horizontal (an inclined
    // plane: x along the slope); y stays at right angles to it.
    double AngleAxes = 0;

    // A new video: no rows, default origin at the centre and scale ends at a quarter and a half.
    void OuvreVideo(int largeur, int hauteur);

    // Factors and single origin. Two scale ends on the same pixel or a length of 0 are refused:
    // the previous factors stay and the result is false.
    bool CalculeEchelle();

    double XEnMetres(int k, int i) const;
    // x and y together, turned with the axes.
    std::pair<double, double> EnMetres(int k, int i) const;
    double YEnMetres(int k, int i) const;
    std::string TexteX(int k, int i, char separateur) const;
    std::string TexteY(int k, int i, char separateur) const;
    std::string TexteTemps(int i, char separateur) const;

    ResultatPoint EnregistrePoint(PointPixel p);

    void OrigineTempsCourante(double tempsAffiche) { OrigineTemps = tempsAffiche; }
    // The row whose point 1 is nearest to c, closer than 64 pixels; false when there is none.
    bool OrigineTempsParPoint(PointPixel c);
    // Table row j (from 1) sets the origin at row j - 1.
    void OrigineTempsParLigne(int j);

    // The frames-per-second spin box took value v; true when the player must count frames from now on.
    bool ChangeImagesParSeconde(int v);
    // The frame duration typed in; false when it is no number (nothing changed then).
    bool ChangeDuree(const std::string& texte, char separateur);

    void Defaire();
    void RaZ() { NbreLignes = 0; }
    void DebutMesure();
    // Switching the origin mode; the points are converted when at least four rows exist.
    void ChangeOrigineMobile(bool mobile, bool conversion);

    // The table for the transfer and the files.
    TableVideo Table() const;

private:
    int premierPoint() const { return OrigineMobile ? 0 : 1; }
    void reecritTemps();
};

struct Cadence {
    int ImagesParSeconde = 0;
    double DureeImage = 0;
    double DureeTotale = 0;
};

// From the length in frames and in milliseconds; false when the milliseconds are 0.
bool LitCadence(std::int64_t images, std::int64_t millisecondes, Cadence& c);

// Time of a player position, for each MCI time format.
enum class FormatTemps {
    Millisecondes,
    Images,
    Octets,
    Echantillons,
    HMS,
    MSF,
    TMSF,
    Smpte24,
    Smpte25,
    Smpte30,
    Smpte30Drop,
    Autre
};
double TempsDePosition(std::int64_t position, FormatTemps format, double dureeImage);

struct Codec {
    std::string libelle; // "Codec inconnu" when unreadable
    bool msvc = false;
    bool divx = false;
};

// The codec code at bytes 112 to 115 of an AVI file.
Codec IdentifieCodec(const std::string& chemin);
Codec IdentifieCodecOctets(const std::string& quatreOctets);

} // namespace movanu
