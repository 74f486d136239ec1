// Axis mapping and the two plots (a curve against an abscissa array, a sound waveform), drawn on
// a small canvas interface so that any surface, or a recording one in tests, can receive them.
#pragma once

#include <array>
#include <cstdint>

namespace movanu {

class TTamponSon;

struct CouleurRvb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const CouleurRvb&) const = default;
};

struct Rectangle {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class Toile {
public:
    virtual ~Toile() = default;
    virtual void remplit(const Rectangle& r, CouleurRvb brosse) = 0;
    virtual void crayon(CouleurRvb couleur, int largeur) = 0; // copy mode
    virtual void deplace(int x, int y) = 0;
    virtual void ligneVers(int x, int y) = 0; // the end pixel is not drawn
    virtual void pixel(int x, int y, CouleurRvb couleur) = 0;
};

inline constexpr double ValeurManquante = 1e-27;

struct Tmonde {
    double Mini = 0.0;
    double Maxi = 1.0;
    double A = 1.0;
    double B = 0.0;
};

struct Pixel {
    std::int32_t x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

class Tgraphe {
public:
    static constexpr int kIndiceMin = -32768;
    static constexpr int kIndiceMax = 32768;
    using Valeurs = std::array<double, kIndiceMax - kIndiceMin + 1>;

    Toile* Canvas = nullptr;
    Tmonde MondeX;
    Tmonde MondeY;
    std::int32_t Debut = 0;
    std::int32_t Fin = 0;
    std::int32_t Pas = 1;
    Rectangle Cadre;
    bool TraceLigne = true;
    bool TraceSupplement = false;

    // Indexed -32768..32768.
    double& ValeurX(int i) { return x_[static_cast<std::size_t>(i - kIndiceMin)]; }
    double& ValeurY(int i) { return y_[static_cast<std::size_t>(i - kIndiceMin)]; }
    double& ValeurY2(int i) { return y2_[static_cast<std::size_t>(i - kIndiceMin)]; }
    double& ValeurY3(int i) { return y3_[static_cast<std::size_t>(i - kIndiceMin)]; }
    double& ValeurY4(int i) { return y4_[static_cast<std::size_t>(i - kIndiceMin)]; }

    void Dessine();
    Pixel MondeVersPixel(double x, double y) const;

private:
    void courbe(const Valeurs& y, CouleurRvb couleur);

    Valeurs x_{};
    Valeurs y_{};
    Valeurs y2_{};
    Valeurs y3_{};
    Valeurs y4_{};
};

class TgrapheSon {
public:
    Toile* Canvas = nullptr;
    Tmonde MondeX;
    Tmonde MondeY;
    std::int32_t Debut = 0;
    std::int32_t Fin = 0;
    std::int32_t Pas = 1;
    Rectangle Cadre;
    const TTamponSon* Son = nullptr;
    std::int32_t NbEchantillons = 0; // frames in the buffer: columns never read past them
    bool MinMax = false;
    double ZoomY = 1; // amplitude magnification, 1 for full scale

    void Dessine();
    Pixel MondeVersPixel(double x, double y) const;
    void PixelVersMonde(std::int32_t px, std::int32_t py, double& x, double& y) const;
};

} // namespace movanu
