// "Spectrogramme de la sélection": time against frequency for the sound window's selection, with
// the spectrum window's window function and a frame size from 256 to 65536 samples (the resolution
// in frequency and time shown), brighter where louder on a decibel scale, and the picture saved
// as a PNG file.
#pragma once

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/TTradForm.h"
#include "sound/Spectre.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace movanu::gui {

class ZoneDessin;

class TSpectrogrammeForm : public TTradForm {
    Q_OBJECT
public:
    explicit TSpectrogrammeForm(QWidget* proprietaire = nullptr);

    void Montre(std::vector<double> echantillons, quint32 fech, FenetreSpectre fenetre);
    // The picture as saved: one pixel per column and per row up to the frequency shown, low
    // frequencies at the bottom.
    const QImage& Image() const { return Image_; }

    // Replaced by tests: the file to save to (empty: cancelled).
    std::function<QString()> ChoixFichier;
    QString Dossier; // where the file dialog opens

    QComboBox* TailleCB = nullptr;
    QComboBox* FmaxCB = nullptr;
    QLabel* ResolutionLabel = nullptr;
    QLabel* EtatLabel = nullptr;
    ZoneDessin* Trace = nullptr;
    QPushButton* EnregistrerBtn = nullptr;
    QPushButton* FermerBtn = nullptr;

public slots:
    void EnregistrerBtnClick();

protected:
    QString PageAide() const override { return "son"; }

private:
    void calcule();
    void dessine(class QPainter& p);

    std::vector<double> Echantillons_;
    quint32 Fech_ = 0;
    FenetreSpectre Fenetre_ = FenetreSpectre::Hann;
    Spectrogramme Donnees_;
    QImage Image_;
};

} // namespace movanu::gui
