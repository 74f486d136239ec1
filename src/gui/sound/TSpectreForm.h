// "Spectre de la sélection": the amplitude spectrum of the sound window's selection with the
// window function chosen, on a linear or decibel scale and a linear or logarithmic frequency
// axis, a frequency cursor that reads the spectrum and names the note, the strongest peaks, the
// (f, A) table and the harmonics table sent to Plotvexa.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/TTradForm.h"
#include "sound/Spectre.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace movanu {
class TTamponSon;
}

namespace movanu::gui {

class ZoneDessin;
class TSpectrogrammeForm;

class TSpectreForm : public TTradForm {
    Q_OBJECT
public:
    explicit TSpectreForm(QWidget* proprietaire = nullptr);

    // Computes and shows the spectrum of frames `debut` to `fin`; `fichier`: the sound's file,
    // when it has one (a recording not yet saved has none).
    void Montre(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, std::optional<std::string> fichier);
    // The cursor at `frequence` Hz, and what the spectrum reads there.
    void PlaceCurseur(double frequence);
    double FrequenceMax() const;

    std::vector<double> Echantillons; // the selection, for another window function
    Spectre Donnees;
    std::vector<Harmonique> HarmoniquesTrouvees;
    std::vector<Pic> PicsTrouves;
    double Curseur = 0; // Hz
    quint32 Fech = 0;
    std::optional<std::string> Fichier;

    ZoneDessin* Trace = nullptr;
    QLabel* PicsLabel = nullptr;
    QLabel* CurseurLabel = nullptr;
    QComboBox* FmaxCB = nullptr;
    QComboBox* FenetreCB = nullptr;
    QCheckBox* DecibelsCB = nullptr;
    QCheckBox* LogFCB = nullptr;
    QLabel* HarmoniquesLabel = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* HarmoniquesBtn = nullptr;
    QPushButton* SpectrogrammeBtn = nullptr;
    TSpectrogrammeForm* FenetreSpectrogramme = nullptr; // made on first use
    QPushButton* FermerBtn = nullptr;

public slots:
    void PlotvexaBtnClick();
    // The harmonics of the selection's note, shown and sent to Plotvexa.
    void HarmoniquesBtnClick();
    // The selection's spectrogram in a window of its own, with the same window function.
    void SpectrogrammeBtnClick();

protected:
    QString PageAide() const override { return "son"; }

private:
    void calcule();
    void dessine(class QPainter& p);
    double hauteurDe(double amplitude, double amax, int h) const;
    double frequenceEn(int x) const;
    int colonneDe(double f) const;
};

} // namespace movanu::gui
