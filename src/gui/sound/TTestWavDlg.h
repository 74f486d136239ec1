// "Choix du mode d'enregistrement": the recording modes the sound input takes, a live level meter
// while the dialog is open, and on OK the rate and size of the next recording.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "sound/ModesEnregistrement.h"
#include "sound/VuMetre.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace movanu::plateforme {
class EntreeSon;
}

namespace movanu::gui {

class TWaveForm;

class TTestWavDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTestWavDlg(TWaveForm* son);
    ~TTestWavDlg() override;

    // Replaced by tests.
    std::function<void(const QString&)> AfficheMessage;
    // Starts the recording volume control; false when it could not.
    std::function<bool()> LanceVolume;

    std::vector<TModeEnreg> Modes;
    int NbModes = 0;
    VuMetre Vu;

    QGroupBox* ModeRG = nullptr;
    QButtonGroup* Boutons = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel
    QPushButton* VolumeBtn = nullptr;
    QProgressBar* VolumePB = nullptr;
    QFrame* CourantB = nullptr;

    int ModeChoisi() const;
    bool EntreeOuverte() const;
    // False when the dialog could not start (no input device): it then shows nothing.
    bool Pret() const { return pret_; }

public slots:
    void ModeRGClick();
    void BitBtn1Click();
    void VolumeBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int resultat) override;

private:
    void FormCreate();
    void OuvreEntree();
    void tamponRevenu(const QByteArray& octets);

    TWaveForm* son_;
    plateforme::EntreeSon* Entree = nullptr;
    bool pret_ = false;
    QString echec_;
};

} // namespace movanu::gui
