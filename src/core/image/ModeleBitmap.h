// The image digitizer: a calibration frame on a picture (an origin and one or two axis vectors
// whose lengths are known in physical units), up to three series of points clicked on the picture,
// their values, the hit tests and the handle drops of the pointing, the readouts and the table sent
// to Plotvexa. Points and handles are stored in image pixels; the view shows the part `RectSource`
// of the image magnified by `Zoom`.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "transfer/Redacteurs.h"

namespace movanu {

struct PointImage {
    int x = 0;
    int y = 0;
    bool operator==(const PointImage&) const = default;
};

struct RectangleVue {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

class ModeleBitmap {
public:
    static constexpr int kSeries = 3;
    static constexpr int kPointsMax = 32769;

    ModeleBitmap();

    // Calibration from `PointsAxes`, the lengths and the mode. A vector whose ends meet gives no
    // scale: the previous calibration stays and the reason is returned.
    std::optional<std::string> CalculEchelle();
    // Values of an image pixel (x absent with one axis).
    struct Valeurs {
        std::optional<double> x;
        double y = 0;
    };
    Valeurs ValeursPixel(double px, double py) const;
    // The value as the table shows it, rounded to the display step.
    double ArrondiX(double v) const;
    double ArrondiY(double v) const;

    void InitImage(int largeur, int hauteur);
    // Mode 2: the X vector horizontal, the Y vector vertical (after the axes dialog).
    void RedresseAxes();

    // View geometry.
    // A magnification is a whole number above 1 or the inverse of one below.
    static double NormaliseZoom(double z);
    static std::string TexteZoom(double z); // "Zoom X 3", "Zoom / 2", "Taille réelle"
    bool ZoomAvantPossible() const { return Zoom < 8; }
    bool ZoomArrierePossible() const { return Zoom > 0.125; }
    // Takes the magnification z keeping the image point under the view position (px, py) there,
    // as far as the shown part `RectSource` stays inside the picture and fills the panel.
    void AppliqueZoom(double z, int px, int py, int largeurPanel, int hauteurPanel);
    // Where `RectSource` lands in the view.
    RectangleVue RectDest() const;
    // The overview: its scale in a panel, `RectSource` drawn on it, and the view moved by a drag
    // of (dx, dy) overview pixels.
    double EchelleVignette(int largeurPanneau, int hauteurPanneau) const;
    RectangleVue RectVignette(double s) const;
    void DeplaceVue(int dx, int dy, double s, int largeurPanel, int hauteurPanel);
    PointImage Decalage() const;
    PointImage VersEcran(const PointImage& p) const; // zoomed pixels
    // The picture pixel under view position (x, y) of the shown part: the one whose magnified
    // square contains it. Every click, move, drop and readout goes through it.
    PointImage PixelSous(double x, double y) const;
    int RepereProche(double vx, double vy) const; // 3..7, or 0
    int PointProche(double vx, double vy); // index in `SerieTrouvee`, or -1
    int PointProcheDansSerie(double vx, double vy, int serie); // the same within one series
    std::pair<int, int> PointSous(double vx, double vy) const; // the same, as {series, index}, recording nothing

    // Measuring.
    void DebutMesure(); // "Mesurer": every series emptied, Etat 1
    enum class Enregistrement { Enregistre, Deplace, FinDeMesure, SeriePleine };
    // Records a new point at the view position, or drops the point grabbed at the press.
    Enregistrement EnregistrePoint(double vx, double vy);
    bool EffacePoint(double vx, double vy); // true when a point was deleted
    bool Defaire(); // the last point of the current series, or the last curve extracted whole
    // Points of a curve extracted by its colour, added to the current series as one step
    // ("Défaire" takes them back together). The number added: fewer when the series fills up.
    int AjoutePointsExtraits(const std::vector<PointImage>& points);
    void RaZ();
    // Drops handle k (3..7) at the view position, clamped to `RectDest`; keeps the frame
    // orthonormal in mode 2.
    std::optional<std::string> FinDeplacementRepere(int k, double vx, double vy, const RectangleVue& RectDest);

    // Readouts under the mouse and along the distance line (4 significant digits).
    std::string TexteX(double vx, double vy, const std::string& nomX, const std::string& uniteX, char separateur) const;
    std::string TexteY(double vx, double vy, const std::string& nomY, const std::string& uniteY, char separateur) const;
    void DebutLigne(double vx, double vy); // PointsAxes[0]
    std::string TexteDistance(double vx, double vy, const std::string& uniteX, char separateur) const;

    // Rules of the buttons.
    bool TransfertPossible() const { return NbrePoints[0] > 2; } // also "RàZ"
    bool DefairePossible() const { return NbrePoints[static_cast<std::size_t>(SerieCourante - 1)] > 0; } // also "Effacer"
    bool XPresent() const { return ModeAxes != 0; }

    // The table of the transfer: unrounded values, one row per point of the longest series, the
    // series with fewer points leaving their cells empty.
    TableBitmap Table(const std::string& nomT, const std::string& uniteT, const std::string& nomX, const std::string& uniteX,
        const std::string& nomY, const std::string& uniteY) const;

    PointImage& Point(int serie, int i) { return Points[static_cast<std::size_t>(serie - 1)][static_cast<std::size_t>(i)]; }
    const PointImage& Point(int serie, int i) const
    {
        return Points[static_cast<std::size_t>(serie - 1)][static_cast<std::size_t>(i)];
    }
    int Nombre(int serie) const { return NbrePoints[static_cast<std::size_t>(serie - 1)]; }

    std::array<std::vector<PointImage>, kSeries> Points;
    std::array<int, kSeries> NbrePoints{};
    int NbreSerie = 1;
    int SerieCourante = 1;
    std::array<PointImage, 8> PointsAxes{};
    double LongueurX = 1.0;
    double LongueurY = 1.0;
    double Increment = 1.0;
    int ModeAxes = 2;
    bool AvecReference = true;
    // Beyond the original: logarithmic axes. The value at the origin (0 by default) and, on a log
    // axis, the length typed is the value at the end of the vector (both above 0).
    bool LogX = false;
    bool LogY = false;
    double OrigineX = 0;
    double OrigineY = 0;
    double EchelleX = 1;
    double EchelleY = 1;
    double PasX = 1;
    double PasY = 1;
    PointImage Origine;
    double ux = 1, uy = 0, vx = 0, vy = 1;
    double LX = 1, LY = 1; // lengths of the vectors in pixels
    int Largeur = 0;
    int Hauteur = 0;
    double Zoom = 1;
    RectangleVue RectSource;
    int Etat = 0;
    int IndiceDeplace = -1;
    int SerieTrouvee = 1;
    std::string NomFichier;

private:
    // The point of `serie` nearest the view position and closer than `meilleure` (which it
    // lowers), or -1.
    int plusProche(int serie, double x, double y, double& meilleure) const;
    int dernierAjout_ = 0; // points of the last extraction, while it is the last step of its series
    int serieAjout_ = 1;
    // Values of the pixel under a view position (readouts).
    Valeurs ValeursSous(double x, double y) const;
    // A linear axis counts from the origin handle (its value there `origine`); a logarithmic one
    // goes from `origine` at its vector's start (`debut`, as a coordinate) to `longueur` at its end.
    double valeurAxe(double coordonnee, double debut, double longueurPixels, double echelle, bool log, double origine,
        double longueur) const;
    // Coordinates in pixels of a picture point along the X and Y axes from the origin handle.
    std::pair<double, double> Coordonnees(double px, double py) const;
};

} // namespace movanu
