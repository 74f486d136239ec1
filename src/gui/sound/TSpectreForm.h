// "Spectre de la sélection": the amplitude spectrum of the sound window's selection, a frequency
// cursor that reads the spectrum, the strongest peaks, and the (f, A) table sent to Plotvexa.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/TTradForm.h"
#include "sound/Spectre.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace movanu {
class TTamponSon;
}

namespace movanu::gui {

class ZoneDessin;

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

    Spectre Donnees;
    std::vector<Pic> PicsTrouves;
    double Curseur = 0; // Hz
    quint32 Fech = 0;
    std::optional<std::string> Fichier;

    ZoneDessin* Trace = nullptr;
    QLabel* PicsLabel = nullptr;
    QLabel* CurseurLabel = nullptr;
    QComboBox* FmaxCB = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* FermerBtn = nullptr;

public slots:
    void PlotvexaBtnClick();

protected:
    QString PageAide() const override { return "son"; }

private:
    void dessine(class QPainter& p);
    double frequenceEn(int x) const;
    int colonneDe(double f) const;
};

} // namespace movanu::gui
