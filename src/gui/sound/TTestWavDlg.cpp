/*
 * Lets the user pick a recording mode while a level meter follows the live input. The constructor
 * builds the widgets and ends with FormCreate(), which lists the modes and opens the input in the
 * selected one. Sound blocks then reach tamponRevenu(), which moves the meter. OK copies the
 * chosen mode into son_->Controleur, a rejection leaves it unchanged, and done() stops the input.
 */
#include "sound/TTestWavDlg.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Hint.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "platform/audio/EntreeSon.h"
#include "sound/TWaveForm.h"

namespace movanu::gui {

TTestWavDlg::TTestWavDlg(TWaveForm* son)
    : QDialog(son)
    , son_(son)
{
    setObjectName("TTestWavDlg");
    setWindowTitle(TexteTraduit("Choix du mode d'enregistrement"));
    AfficheMessage = BoiteMessage(this);
    // The recording tab of PulseAudio's volume control.
    LanceVolume = [] { return QProcess::startDetached("pavucontrol", {"--tab=2"}); };

    auto* l = new QVBoxLayout(this);
    ModeRG = new QGroupBox("Mode d'enregistrement", this);
    ModeRG->setLayout(new QVBoxLayout);
    Boutons = new QButtonGroup(this);
    l->addWidget(ModeRG);

    auto* niveau = new QWidget(this);
    niveau->setFixedSize(256, 22);
    VolumePB = new QProgressBar(niveau);
    VolumePB->setGeometry(0, 0, 256, 22);
    VolumePB->setRange(0, 128);
    VolumePB->setTextVisible(false);
    // Created after the bar, so it lies on top of it.
    CourantB = new QFrame(niveau);
    CourantB->setFrameShape(QFrame::Panel);
    CourantB->setFrameShadow(QFrame::Raised);
    CourantB->setGeometry(-2, 0, 4, 22);
    l->addWidget(niveau, 0, Qt::AlignHCenter);

    auto* boutons = new QHBoxLayout;
    VolumeBtn = new QPushButton("Volume", this);
    PoseHint(VolumeBtn, "|Appel du contrôle du volume d'enregistrement (pavucontrol)");
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Annuler", this);
    BitBtn1->setDefault(true);
    boutons->addWidget(VolumeBtn);
    boutons->addStretch(1);
    boutons->addWidget(BitBtn1);
    boutons->addWidget(BitBtn2);
    l->addLayout(boutons);

    Entree = new plateforme::EntreeSon(this);
    connect(Entree, &plateforme::EntreeSon::bloc, this, &TTestWavDlg::tamponRevenu);
    connect(Entree, &plateforme::EntreeSon::interrompu, this, [this](const QString& raison) {
        AfficheMessage(raison);
        reject();
    });
    connect(Boutons, &QButtonGroup::idClicked, this, &TTestWavDlg::ModeRGClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TTestWavDlg::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(VolumeBtn, &QPushButton::clicked, this, &TTestWavDlg::VolumeBtnClick);
    // Comes last because it may open the input, whose signals must be connected by then.
    FormCreate();
}

TTestWavDlg::~TTestWavDlg() = default;

void TTestWavDlg::FormCreate()
{
    VolumeBtn->show();
    QString nom;
    if (!plateforme::EntreeSon::disponible(&nom)) {
        // Kept for showEvent() to announce; Modes stays empty and no input is opened.
        echec_ = TexteTraduit("Pas d'entrée son");
        return;
    }
    setWindowTitle(TexteTraduit("Choix du mode d'enregistrement") + " [" + nom.left(32) + "]");
    const ChoixModes choix = ChoisitModes(
        [](const TModeEnreg& m) { return plateforme::EntreeSon::supporte(m.Fech, m.NbBits); }, static_cast<int>(son_->Controleur.FechEnregistrement),
        son_->Controleur.BitsEnregistrement, son_->ModeEnreg);
    Modes = choix.Modes;
    NbModes = static_cast<int>(Modes.size());
    // A button's id is its index in Modes, which ModeChoisi() returns; -1 means that none is
    // checked.
    for (int i = 0; i < NbModes; ++i) {
        auto* b = new QRadioButton(QString::fromStdString(Modes[static_cast<std::size_t>(i)].Libelle), ModeRG);
        ModeRG->layout()->addWidget(b);
        Boutons->addButton(b, i);
    }
    if (choix.Selection >= 0) {
        Boutons->button(choix.Selection)->setChecked(true);
    }
    pret_ = true;
    // setChecked() doesn't emit idClicked, so the first opening has to be asked for here.
    if (ModeChoisi() >= 0) {
        OuvreEntree();
    }
}

int TTestWavDlg::ModeChoisi() const
{
    return Boutons->checkedId();
}

bool TTestWavDlg::EntreeOuverte() const
{
    return Entree->actif();
}

void TTestWavDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!echec_.isEmpty()) {
        // Said once the dialog is up, then the dialog ends without changing anything.
        const QString m = echec_;
        // Cleared before the timer fires, so that a second show event doesn't announce it again.
        // The zero delay lets the current event finish before the dialog is rejected.
        echec_.clear();
        QTimer::singleShot(0, this, [this, m] {
            AfficheMessage(m);
            reject();
        });
    }
}

void TTestWavDlg::OuvreEntree()
{
    const int m = ModeChoisi();
    if (m < 0) {
        return;
    }
    const TModeEnreg& mode = Modes[static_cast<std::size_t>(m)];
    // The meter is set to the new mode before the input starts, so that the first block is already
    // read as 8-bit or wider samples.
    Vu.choisitMode(mode.Fech, mode.NbBits == 8);
    VolumePB->setValue(0);
    QString erreur;
    if (!Entree->demarre(mode.Fech, mode.NbBits, static_cast<int>(VuMetre::kTailleTampon), &erreur)) {
        AfficheMessage(erreur);
        // This can run from the constructor, before the dialog is shown, so the rejection waits
        // for the event loop.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
}

void TTestWavDlg::tamponRevenu(const QByteArray& octets)
{
    const int crete = Vu.ajoute(reinterpret_cast<const std::uint8_t*>(octets.constData()), static_cast<std::size_t>(octets.size()));
    // Two pixels per unit, less half the marker's width: level 64 gives x = 126, which centres the
    // 4-pixel mark on 128, the middle of the bar.
    CourantB->move(2 * Vu.niveau() - 2, 0);
    VolumePB->setValue(crete);
}

void TTestWavDlg::ModeRGClick()
{
    // Another size and history length from the next buffer on.
    OuvreEntree();
}

// With no mode checked, the dialog is still accepted and the recording settings keep their values.
void TTestWavDlg::BitBtn1Click()
{
    const int m = ModeChoisi();
    if (m >= 0) {
        son_->Controleur.FechEnregistrement = Modes[static_cast<std::size_t>(m)].Fech;
        son_->Controleur.BitsEnregistrement = Modes[static_cast<std::size_t>(m)].NbBits;
    }
    accept();
}

void TTestWavDlg::VolumeBtnClick()
{
    if (!LanceVolume()) {
        AfficheMessage(TexteTraduit("Impossible d'ouvrir le réglage du volume"));
    }
    // Hidden after a click whether or not the program started.
    VolumeBtn->hide();
}

// accept() and reject() both end in done(), so OK, Annuler, Escape and the failures above all stop
// the input here.
void TTestWavDlg::done(int resultat)
{
    // The monitoring stream is closed before the dialog goes.
    Entree->arrete();
    QDialog::done(resultat);
}

} // namespace movanu::gui
