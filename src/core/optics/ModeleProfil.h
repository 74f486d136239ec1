// The light-intensity profile: a line on a picture (origin and direction handles), a length scale
// (a segment of known length, or the size of a pixel), and the relative intensity along the line,
// averaged over parallel lines on both sides.
//
// Handles are in picture pixels, whatever the view's `Zoom`: the profile is always read on the
// full-resolution picture, and a handle can be placed to one picture pixel (`DecaleRepere`).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/ImageProfonde.h"
#include "common/ImageRvb.h"
#include "transfer/Redacteurs.h"

namespace movanu {

struct PointProfil {
    int x = 0;
    int y = 0;
    bool operator==(const PointProfil&) const = default;
};

class ModeleProfil {
public:
    static constexpr int kIndiceMax = 32768;

    ModeleProfil();

    // A new picture (`ImagePleine`), sized for a window whose free area is `largeurFenetre` wide
    // and `hauteurLibre` high. `jpeg`: its coding lost detail (see `Sature`). `profonde`: its own
    // samples when deeper than 8 bits, which the profile then reads instead.
    void NouvelleImage(ImageRvb image, const std::string& nom, bool jpeg, int largeurFenetre, int hauteurLibre,
        ImageProfonde profonde = {});
    // A picture held at its own resolution (zoom 1, direct): the batch command's case.
    void ImagePleineResolution(ImageRvb image, const std::string& nom, bool jpeg = false, ImageProfonde profonde = {});
    // Zoom and default handles for a W x H picture (also used for webcam frames).
    void regleZoom(int W, int H, int largeurFenetre, int hauteurLibre);
    void InitProfil();

    // Which handle lies within `kToleranceEcran` screen pixels of the view position (1 origin,
    // 2 direction, 3 and 4 the scale), or 0.
    int RepereSouris(double x, double y) const;
    // Moves handle `n` by whole picture pixels (the arrow keys); the origin takes the direction
    // point with it. False when the move would leave the picture.
    bool DecaleRepere(int n, int dx, int dy);
    // Drags handle `Saisie` to the view position; `aligne` snaps to horizontal or vertical.
    void DeplaceRepere(double x, double y, bool aligne);
    void CalculeProfil();

    // The scale box: its label, the value's text and unit code (0 m, 1 mm, 2 µm).
    struct Echelle {
        std::string libelle;
        std::string texte;
        int code = 0;
    };
    Echelle AfficheEchelle() const;
    void LitEchelle(const std::string& texte, int code, char separateur);
    // Metres per full-resolution picture pixel (the previous one while the segment has no length).
    double MetresParPixel();

    // The rows; empty when no point of the line lies in the picture.
    TableOptique Table() const;
    // The fewest lines averaged at a point of the profile: 2m + 1, fewer where the band runs past
    // the picture's edge; 0 when the profile is empty.
    int LignesMin() const;
    bool ImagePresente() const { return !NomImage.empty(); }
    // Position in the view of a picture point.
    double VueX(int x) const { return x * Zoom; }
    double VueY(int y) const { return y * Zoom; }
    // The two ends of the profile line across the stored-point rectangle.
    std::pair<PointProfil, PointProfil> LigneEntiere() const;

    double& Intensite(int i) { return intensite_[static_cast<std::size_t>(i + kIndiceMax)]; }
    double Intensite(int i) const { return intensite_[static_cast<std::size_t>(i + kIndiceMax)]; }
    double Distance(int i) const { return distance_[static_cast<std::size_t>(i + kIndiceMax)]; }
    // Some sample at this index had a channel at the top of the range: the intensity there is only
    // a lower bound. The top is 255 (65535 deep), but a JPEG codes a clipped area back as a plateau
    // a few levels lower (250-254, colour conversion and ringing): in a JPEG, a sample counts from
    // the level where its channel's histogram rises again towards 255, looked for from `kPlateauJpeg`.
    bool Sature(int i) const { return sature_[static_cast<std::size_t>(i + kIndiceMax)] != 0; }
    int NombreSatures() const;
    static constexpr int kPlateauJpeg = 244;
    // The level from which a sample counts as saturated, channel by channel, in the picture's own
    // range (255 or 65535).
    int SeuilSature(int canal) const { return seuilSature_[static_cast<std::size_t>(canal)]; }
    // How saturation was judged, for the user: "255", "250 (plateau JPEG)"...
    std::string JugementSaturation() const;

    PointProfil PointOrigine;
    PointProfil PointDirection;
    PointProfil DebutEchelle;
    PointProfil FinEchelle;
    static constexpr int kToleranceEcran = 8; // screen pixels around a handle that grab it
    int Saisie = 0;
    int DerniereSaisie = 0;
    int Tolerance = 8; // picture pixels a handle keeps from its partner
    double Zoom = 1;
    int LargeurImage = 0;
    int HauteurImage = 0;
    int LargeurAff = 0;
    int HauteurAff = 0;
    int LimiteLargeur = 0; // the stored-point rectangle
    int LimiteHauteur = 0;
    bool SelonX = true;
    bool Parallele = true;
    double Pente = 0;
    int DebutProfil = 0;
    int FinProfil = 0;
    double LongueurEchelle = 0.01;
    double DimPixel = 1.4e-05;
    int TypeEchelle = 0; // 0 "Echelle", 1 "Pixel"
    int Moyenne = 0; // m: lines averaged on each side
    bool Lineaire = false; // undo the picture's curve before summing
    double Gamma = 0; // that curve: 0 the sRGB one, else a plain power (a camera's gamma)
    std::string NomImage;
    ImageRvb ImagePleine; // what is shown, and read when `Profonde` is empty
    ImageProfonde Profonde;
    bool AvecPertes = false;

private:
    void LigneProfil(int k);
    double pasDistance();

    void jugeSaturation();
    const std::vector<double>& courbe(); // channel value to the 0..255 scale, with the curve chosen

    double metresParPixel_ = 0; // the last valid scale
    std::array<int, 3> seuilSature_{255, 255, 255};
    std::vector<double> courbe_;
    double courbeGamma_ = -1; // what `courbe_` was made for
    bool courbeLineaire_ = false;
    bool courbeProfonde_ = false;
    std::vector<double> intensite_;
    std::vector<double> distance_;
    std::vector<unsigned char> sature_;
    std::vector<int> lignes_; // lines of the band that lie in the picture, per index
};

} // namespace movanu
