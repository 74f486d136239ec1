// A webcam as the picture windows see it: connect with a report of the picture size, frames at
// a preview rate or a capture rate delivered one by one on the user-interface thread (RGB and a
// luminance plane in video levels, 16 for black), a copy of the current picture, and the device's
// own settings.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "common/ImageRvb.h"

namespace movanu::plateforme {

struct ImageCamera {
    int largeur = 0;
    int hauteur = 0;
    const std::uint8_t* rvb = nullptr; // rows of 3 * largeur bytes
    const std::uint8_t* luminance = nullptr; // rows of largeur bytes
    // When the device took it, in seconds on its own steady clock (a film's frame time, a video
    // buffer's time stamp); negative when the device does not say. A clock that stopped or leapt is
    // taken up again one frame period on.
    double temps = -1;
    // Frames the driver dropped just before this one (a gap in its numbering).
    int perduesAvant = 0;
};

// One setting of the device (brightness, contrast, exposure, gain, their automatic switches...).
struct ControleCamera {
    enum class Genre { Entier, Booleen, Menu };
    std::uint32_t id = 0;
    QString nom;
    Genre genre = Genre::Entier;
    int minimum = 0;
    int maximum = 0;
    int pas = 1;
    int defaut = 0;
    int valeur = 0;
    QStringList choix; // a menu's items, indexed from `minimum`
};

class Camera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString Nom() const = 0;
    // False with a French reason when the device cannot be opened; the connection report follows
    // a success.
    virtual bool Connecte(QString* erreur) = 0;
    virtual void Deconnecte() = 0;
    virtual bool Connectee() const = 0;
    // Why the connection ended by itself (the device unplugged or failing), or empty.
    virtual QString Perte() const { return {}; }
    // What went wrong without ending the connection, since it began (frames dropped by the
    // driver, damaged frames set aside, time stamps not trusted), in French; empty when nothing.
    virtual QString Incidents() const { return {}; }
    virtual QSize Taille() const = 0;

    // Frames per second. While capturing every frame is delivered at the capture rate; otherwise,
    // with the preview on, at the preview rate; else none.
    virtual void RegleCadences(double capture, double apercu) = 0;
    virtual double CadenceCapture() const = 0;
    virtual void Apercu(bool marche) = 0;
    virtual void Capture(bool marche) = 0;

    // The last picture delivered (empty before the first).
    virtual ImageRvb CopieImage() const = 0;

    // The picture sizes the device offers (largest last), and the one asked at the next
    // connection (the device gives the nearest it has). A film has its own size only.
    virtual std::vector<QSize> Tailles() { return {}; }
    virtual void DemandeTaille(QSize) { }

    virtual std::vector<ControleCamera> Controles() { return {}; }
    virtual bool RegleControle(std::uint32_t, int) { return false; }

signals:
    void Connexion(bool connectee, int largeur, int hauteur);
    void NouvelleImage(const movanu::plateforme::ImageCamera& image);
};

// Luminance in video levels (BT.601: 16 black, 235 white) of RGB rows.
void LuminanceVideo(const std::uint8_t* rvb, std::size_t pixels, std::uint8_t* luminance);

} // namespace movanu::plateforme
