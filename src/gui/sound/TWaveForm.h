// "Lecture de fichier .Wav pour Plotvexa": a WAV sound, its selected stretch, playback and exports.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/Graphes.h"
#include "common/TTradForm.h"
#include "sound/ControleurSon.h"
#include "sound/Son.h"

class QCheckBox;
class QSpinBox;
class QLabel;
class QPushButton;
class QSplitter;
class QTimer;

namespace movanu::plateforme {
class EnregistreurSon;
class LecteurSon;
}

namespace movanu::gui {

class BarreEtat;
class TSpectreForm;
class ZoneSon;
class TraceHauteur;

class TWaveForm : public TTradForm {
    Q_OBJECT
public:
    void MontreIndication(const QString& texte) override;
    void RevientAuPremierPlan() override;
    explicit TWaveForm(QWidget* proprietaire = nullptr);
    ~TWaveForm() override;

    // Loads a WAV file; false when it could not (the window is then empty, or unchanged when the
    // file does not exist).
    // `voie`: of a file of three channels or more, the one read (from 0).
    bool ChargeWav(const QString& chemin, int voie = 0);
    void MajSelection();
    void CalculePas();

    QString RepertoireWav; // initial folder of the file dialogs
    // Replaced by tests.
    std::function<QString(const QString& titre, const QString& filtre, bool enregistrer)> ChoixFichier;
    std::function<void(const QString&)> AfficheMessage;
    std::function<bool(const QString&)> Confirme;

    // State (names of the original window).
    QString NomFichier;
    QString FichierTravail;
    quint32 Fech = 11025; // rate of the sound on screen
    // Rate and size of the next recording: those of the last sound loaded, or the mode chosen.
    int ModeEnreg = 0;
    qint32 NbEchantillons = 0;
    qint32 DebutSel = 0;
    qint32 FinSel = 0;
    int CurseurG = 0;
    int CurseurD = 0;
    int ModeSouris = 0;
    int XPrec = 0;
    Decimation Pas;
    double Tronque = 1.0;
    std::vector<std::int32_t> Ecretees; // frames at full scale, for the selection's warning
    int XLecture = -1;
    int bitsFichier = 8;
    double ZoomAmplitude = 1; // the lower plot's, set with the mouse wheel

    // Recording.
    QPushButton* RecordBtn = nullptr;
    QPushButton* ModeBtn = nullptr;

    QPushButton* OpenFileBtn = nullptr;
    QPushButton* PlayBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QPushButton* PlotvexaBtn = nullptr;
    QPushButton* SaveDataBtn = nullptr;
    QPushButton* SaveFileBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QPushButton* SpectreBtn = nullptr;
    TSpectreForm* FenetreSpectre = nullptr; // made on first use
    QCheckBox* BoucleCB = nullptr;
    QCheckBox* StereoCB = nullptr;
    QWidget* VoieBoite = nullptr; // "Voie :" and its box, for files of three channels or more
    QSpinBox* VoieSpin = nullptr; // the channel drawn
    ZoneSon* PaintBox = nullptr;
    ZoneSon* PaintBoxZoom = nullptr;
    TraceHauteur* Hauteur = nullptr; // the pitch against time, once asked for
    QSplitter* Splitter = nullptr;
    QLabel* FreqLabel = nullptr;
    QLabel* EcretageLabel = nullptr; // says when the selection reaches full scale
    QLabel* DureeTot = nullptr;
    QLabel* FreqRegLabel = nullptr;
    QLabel* DureeReg = nullptr;
    QLabel* PositionLabel = nullptr;
    BarreEtat* StatusBar = nullptr;
    QTimer* Timer1 = nullptr; // the playback marker
    QTimer* MinuterieEnreg = nullptr; // the recording's counter
    ControleurSon Controleur;

    const TTamponSon& tampon() const { return *Son; }
    TgrapheSon GrapheTotal;
    TgrapheSon GrapheZoom;

public slots:
    void OpenFileBtnClick();
    void PlayBtnClick();
    void StopBtnClick();
    void PlotvexaBtnClick();
    void SaveDataBtnClick();
    void SaveFileBtnClick();
    void Timer1Timer();
    void MinuterieEnregTimer();
    void MediaPlayerNotify();
    void RecordBtnClick();
    void ModeBtnClick();
    // The amplitude spectrum of the selection, in its own window.
    void SpectreBtnClick();
    // H: the pitch against time of the selection, drawn under the waveform and sent to Plotvexa.
    void HauteurClick();
    // Snaps the selection cursors to rising zero crossings and shows the periods between them.
    void CalePeriodes();
    // PulseAudio shares the device: nothing to close on deactivation; on activation, a sound
    // that cannot play any more (output gone) says so.
    Q_INVOKABLE void FormActivate();
    void FormDeactivate() { }

protected:
    bool FormKeyDown(QKeyEvent* e);
    void closeEvent(QCloseEvent* e) override;
    void litReglages(); // the section written when the window goes
    void changeEvent(QEvent* e) override;
    QString PageAide() const override { return "son"; }
    // The sound's rate, length, title and sub-sampling hint, in the language of the window.
    void TextesDEtat() override;

private:
    friend class ZoneSon;
    static QString texteDuree(double secondes);
    void RazFenetre();
    void SauveEnreg(bool ok, const QString& message);
    void arreteLecture();
    // Shows the controls the state allows; hidden ones keep their place.
    void appliqueCommandes();
    void sourisEnfoncee(int x);
    void sourisDeplacee(int x, bool bouton);
    void sourisRelachee(int x);
    int colonneDe(qint32 image) const;
    qint32 imageDe(int colonne) const;
    bool sonCharge() const { return Controleur.sonCharge(); }

    std::unique_ptr<TTamponSon> Son;
    plateforme::LecteurSon* Lecteur = nullptr;
    plateforme::EnregistreurSon* Enregistreur = nullptr;
    bool periodesAffichees_ = false; // the status bar shows the periods between the cursors
};

// A paint box drawing one plot (and, for the upper one, the cursors and playback marker).
class ZoneSon : public QWidget {
    Q_OBJECT
public:
    ZoneSon(TWaveForm* fenetre, bool superieure);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TWaveForm* f_;
    bool superieure_;
};

} // namespace movanu::gui
