/*
 * Shows the amplitude spectrum of a sound selection as a curve with a movable cursor, and sends it
 * or its harmonics to Plotvexa. Montre() copies the samples and calls calcule(), which turns them
 * into Donnees and PicsTrouves for the painting, the cursor and the buttons. Another window
 * function runs calcule() again on the kept samples, while the frequency limit, dB and log
 * controls just ask for a repaint. frequenceEn() and colonneDe() are inverse conversions and must
 * follow the same axis, or a click would land beside the drawn cursor.
 */
#include "sound/TSpectreForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Hint.h"
#include "common/ZoneDessin.h"
#include "common/TexteTraduit.h"
#include "platform/desktop/Bureau.h"
#include "sound/Hauteur.h"
#include "sound/Son.h"
#include "sound/TSpectrogrammeForm.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

namespace {

constexpr int kMarge = 40; // room for the amplitude axis' figures

// QString::number() writes a point whatever the locale, so the point is swapped for the desktop's
// own separator.
QString nombre(double v, int decimales)
{
    return QString::number(v, 'f', decimales).replace('.', QChar(plateforme::SeparateurDecimal()));
}

} // namespace

TSpectreForm::TSpectreForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TSpectreForm");
    setWindowTitle(TexteTraduit("Spectre de la sélection"));
    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* outils = new QHBoxLayout;
    PlotvexaBtn = NouveauBouton(centre, outils, "PlotvexaBtn", "&Plotvexa", "Plotvexa|Envoi du spectre (f, A) vers Plotvexa");
    outils->addWidget(new QLabel("Fréquence max :", centre));
    FmaxCB = new QComboBox(centre);
    FmaxCB->setObjectName("FmaxCB");
    outils->addWidget(FmaxCB);
    HarmoniquesBtn = NouveauBouton(centre, outils, "HarmoniquesBtn", "&Harmoniques",
        "Harmoniques|Rang, fréquence, amplitude et écart des harmoniques de la note, vers Plotvexa");
    SpectrogrammeBtn = NouveauBouton(centre, outils, "SpectrogrammeBtn", "Spectro&gramme",
        "Spectrogramme|Temps et fréquence de la sélection, avec la même fenêtre");
    auto* fenetre = new QLabel("Fe&nêtre :", centre);
    outils->addWidget(fenetre);
    FenetreCB = new QComboBox(centre);
    fenetre->setBuddy(FenetreCB);
    FenetreCB->setObjectName("FenetreCB");
    // Stored as the core's codes, in its order.
    for (const char* nom : {"Rectangle", "Hann", "Hamming", "Blackman-Harris", "Flat top (amplitudes)"}) {
        FenetreCB->addItem(TexteTraduit(nom));
    }
    // calcule() casts the index straight to FenetreSpectre, so the items must keep the enum's
    // order. Set before the signal is connected, this choice starts no computation.
    FenetreCB->setCurrentIndex(static_cast<int>(FenetreSpectre::Hann));
    outils->addWidget(FenetreCB);
    DecibelsCB = new QCheckBox("&dB", centre);
    DecibelsCB->setObjectName("DecibelsCB");
    LogFCB = new QCheckBox("f &log", centre);
    LogFCB->setObjectName("LogFCB");
    outils->addWidget(DecibelsCB);
    outils->addWidget(LogFCB);
    outils->addStretch(1);
    FermerBtn = NouveauBouton(centre, outils, "FermerBtn", "Fermer", "");
    l->addLayout(outils);
    PicsLabel = new QLabel(centre);
    PicsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse); // a student copies the figures
    l->addWidget(PicsLabel);
    Trace = new ZoneDessin(centre);
    Trace->setMinimumSize(400, 200);
    Trace->setMouseTracking(false);
    l->addWidget(Trace, 1);
    CurseurLabel = new QLabel(centre);
    CurseurLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(CurseurLabel);
    HarmoniquesLabel = new QLabel(centre);
    HarmoniquesLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    HarmoniquesLabel->setWordWrap(true);
    l->addWidget(HarmoniquesLabel);
    setCentralWidget(centre);

    Trace->Dessine = [this](QPainter& p) { dessine(p); };
    Trace->SourisEnfoncee = [this](QMouseEvent* e) { PlaceCurseur(frequenceEn(e->position().toPoint().x())); };
    Trace->SourisDeplacee = [this](QMouseEvent* e) {
        if (e->buttons() & Qt::LeftButton) {
            PlaceCurseur(frequenceEn(e->position().toPoint().x()));
        }
    };
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TSpectreForm::PlotvexaBtnClick);
    connect(FermerBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(FmaxCB, &QComboBox::currentIndexChanged, this, [this] { Trace->update(); });
    connect(FenetreCB, &QComboBox::currentIndexChanged, this, [this] {
        calcule();
        PlaceCurseur(Curseur);
    });
    connect(DecibelsCB, &QCheckBox::toggled, this, [this] { Trace->update(); });
    connect(LogFCB, &QCheckBox::toggled, this, [this] { Trace->update(); });
    connect(HarmoniquesBtn, &QPushButton::clicked, this, &TSpectreForm::HarmoniquesBtnClick);
    connect(SpectrogrammeBtn, &QPushButton::clicked, this, &TSpectreForm::SpectrogrammeBtnClick);
    resize(800, 450);
    Traduit();
}

// `fin` is included: frames 0 to 4409 give 4410 samples. calcule() has to run before the frequency
// list is filled, since the default limit depends on PicsTrouves.
void TSpectreForm::Montre(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, std::optional<std::string> fichier)
{
    Echantillons.clear();
    for (qint32 i = debut; i <= fin; ++i) {
        Echantillons.push_back(son.gauche(i));
    }
    Fech = fech;
    Fichier = std::move(fichier);
    HarmoniquesTrouvees.clear();
    HarmoniquesLabel->clear();
    calcule();
    // Up to half the rate; by default the range that holds the strongest peaks.
    const double moitie = fech / 2.0;
    const double plusHaut = PicsTrouves.empty() ? moitie
                                                : std::max_element(PicsTrouves.begin(), PicsTrouves.end(), [](const Pic& a, const Pic& b) {
                                                      return a.frequence < b.frequence;
                                                  })->frequence;
    // clear() and the first addItem() change the current index and would ask for repaints;
    // PlaceCurseur() at the end asks for one anyway.
    FmaxCB->blockSignals(true);
    FmaxCB->clear();
    int choix = -1;
    for (double f : {500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
        if (f < moitie) {
            FmaxCB->addItem(nombre(f, 0) + " Hz", f);
            // The first limit at least 20 % above the highest peak wins: 440 Hz needs 528, so 1000
            // is taken. At a rate of 8000 Hz, a peak at 1800 needs 2160; `choix` stays -1 and the
            // last entry, 4000 Hz, is selected.
            if (choix < 0 && f >= 1.2 * plusHaut) {
                choix = FmaxCB->count() - 1;
            }
        }
    }
    FmaxCB->addItem(nombre(moitie, 0) + " Hz", moitie);
    FmaxCB->setCurrentIndex(choix >= 0 ? choix : FmaxCB->count() - 1);
    FmaxCB->blockSignals(false);
    PlaceCurseur(PicsTrouves.empty() ? 0 : PicsTrouves.front().frequence);
}

// Recomputes the spectrum, the peaks and their label, and enables the sending buttons if there are
// amplitudes. It leaves the cursor's text alone, so callers follow it with PlaceCurseur().
void TSpectreForm::calcule()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Donnees = CalculeSpectre(Echantillons, Fech, static_cast<FenetreSpectre>(FenetreCB->currentIndex()));
    QApplication::restoreOverrideCursor();
    PicsTrouves = Pics(Donnees, 5);
    QStringList pics;
    for (const Pic& p : PicsTrouves) {
        pics << nombre(p.frequence, 2) + " Hz (" + nombre(p.amplitude, 0) + ")";
    }
    // At least 1, so that an empty selection doesn't divide by zero. 4410 samples at 44100 Hz give
    // a resolution of 10 Hz.
    const auto n = static_cast<double>(std::max<std::size_t>(Echantillons.size(), 1));
    PicsLabel->setText(pics.isEmpty() ? TexteTraduit("Aucun pic : la sélection est silencieuse.")
                                      : TexteTraduit("Pics : %1   —   %2 échantillons, résolution %3 Hz")
                                            .arg(pics.join(" ; "))
                                            .arg(Echantillons.size())
                                            .arg(nombre(Fech / n, 2)));
    PlotvexaBtn->setEnabled(!Donnees.amplitudes.empty());
    HarmoniquesBtn->setEnabled(!Donnees.amplitudes.empty());
    Trace->update();
}

double TSpectreForm::FrequenceMax() const
{
    return FmaxCB->count() > 0 ? FmaxCB->currentData().toDouble() : Fech / 2.0;
}

// The lowest frequency a logarithmic axis shows: the resolution, at least 10 Hz.
namespace {
// Twice the bin step, but never under 10 Hz: a step of 3 gives 10, a step of 8 gives 16. It can't
// be 0, as the logarithmic axis divides by it.
double frequenceBasse(const Spectre& s)
{
    return std::max(10.0, 2 * s.pas);
}
} // namespace

// The fraction `u` is clamped, so a drag outside the plot gives the nearer end of the axis. On the
// logarithmic axis equal distances are equal ratios: between 10 and 1000 Hz, the middle is 100 Hz.
double TSpectreForm::frequenceEn(int x) const
{
    const double l = std::max(1, Trace->width() - kMarge);
    const double u = std::clamp((x - kMarge) / l, 0.0, 1.0);
    const double fmax = FrequenceMax();
    if (LogFCB->isChecked()) {
        const double bas = frequenceBasse(Donnees);
        return fmax > bas ? bas * std::pow(fmax / bas, u) : u * fmax;
    }
    return u * fmax;
}

// Going back, 100 Hz between 10 and 1000 gives log 10 / log 100 = 0.5. A frequency above
// FrequenceMax() gives a column past the right edge, so a cursor there isn't seen.
int TSpectreForm::colonneDe(double f) const
{
    const double fmax = FrequenceMax();
    double u = fmax > 0 ? f / fmax : 0;
    if (LogFCB->isChecked()) {
        const double bas = frequenceBasse(Donnees);
        u = f <= bas || fmax <= bas ? 0 : std::log(f / bas) / std::log(fmax / bas);
    }
    return kMarge + static_cast<int>(std::lround((Trace->width() - kMarge) * u));
}

// Pixels above the baseline, with 5 kept free at the top. For h = 205, a tenth of `amax` is -20 dB
// and gives 160 pixels, against 20 on the linear scale. `amax` must be above 0, which dessine()
// sees to.
double TSpectreForm::hauteurDe(double amplitude, double amax, int h) const
{
    if (DecibelsCB->isChecked()) {
        // 100 dB below the highest at the bottom.
        const double db = amplitude > 0 ? std::max(-100.0, 20 * std::log10(amplitude / amax)) : -100.0;
        return (db + 100) / 100 * (h - 5);
    }
    return amplitude / amax * (h - 5);
}

// The frequency is held between 0 and half the sampling rate before it is stored, so Curseur stays
// within the spectrum's range.
void TSpectreForm::PlaceCurseur(double frequence)
{
    Curseur = std::clamp(frequence, 0.0, Fech / 2.0);
    const QString note = QString::fromStdString(NomDeNote(Curseur));
    CurseurLabel->setText(TexteTraduit("Curseur : f = %1 Hz ; A = %2").arg(nombre(Curseur, 2), nombre(AmplitudeA(Donnees, Curseur), 1))
        + (note.isEmpty() ? QString() : " ; " + note));
    Trace->update();
}

void TSpectreForm::dessine(QPainter& p)
{
    p.fillRect(Trace->rect(), Qt::white);
    if (Donnees.amplitudes.empty()) {
        return;
    }
    const int h = Trace->height() - 20;
    const double fmax = FrequenceMax();
    // Bins from 0 to the limit, both ends counted: 1000 Hz with a step of 2.5 gives 401. The
    // vertical scale is taken from these alone, so a louder peak beyond the limit doesn't flatten
    // the visible part.
    const std::size_t n = std::min(Donnees.amplitudes.size(), static_cast<std::size_t>(fmax / Donnees.pas) + 1);
    double amax = 0;
    for (std::size_t k = 0; k < n; ++k) {
        amax = std::max(amax, Donnees.amplitudes[k]);
    }
    if (amax <= 0) {
        amax = 1;
    }
    p.setPen(Qt::black);
    p.drawLine(kMarge, 0, kMarge, h);
    p.drawLine(kMarge, h, Trace->width(), h);
    p.drawText(2, 12, DecibelsCB->isChecked() ? QString("0 dB") : nombre(amax, 0));
    if (DecibelsCB->isChecked()) {
        p.drawText(2, h - 2, "-100");
    }
    p.drawText(kMarge + 2, h + 15, LogFCB->isChecked() ? nombre(frequenceBasse(Donnees), 0) : QString("0"));
    p.drawText(Trace->width() - 70, h + 15, nombre(fmax, 0) + " Hz");
    // One vertical stroke per column: the highest value it covers, so that no peak is lost.
    p.setPen(QColor(0, 0, 160));
    const int largeur = Trace->width() - kMarge;
    for (int x = 0; x < largeur; ++x) {
        const double f0 = frequenceEn(kMarge + x);
        const double f1 = frequenceEn(kMarge + x + 1);
        auto k = static_cast<std::size_t>(std::max(0.0, std::round(f0 / Donnees.pas)));
        // The rounded end is excluded, as the next column begins there: with a step of 1 Hz, 10.2
        // to 13.9 covers bins 10 to 13. A column from 10.1 to 10.3 is narrower than a bin, and k +
        // 1 makes it read bin 10.
        const auto fin = std::min(n, std::max(k + 1, static_cast<std::size_t>(std::round(f1 / Donnees.pas))));
        double a = 0;
        for (; k < fin; ++k) {
            a = std::max(a, Donnees.amplitudes[k]);
        }
        p.drawLine(kMarge + x, h, kMarge + x, h - static_cast<int>(std::lround(hauteurDe(a, amax, h))));
    }
    p.setPen(QPen(QColor(220, 0, 0), 1));
    const int xc = colonneDe(Curseur);
    p.drawLine(xc, 0, xc, h);
}

// PicsTrouves just tells whether the selection is silent, which spares the pitch search; the
// note's frequency comes from the samples. Without a frequency or harmonics, a message is shown
// and nothing is sent.
void TSpectreForm::HarmoniquesBtnClick()
{
    const std::optional<double> f1 = PicsTrouves.empty() ? std::nullopt : FrequenceMediane(SuitHauteur(Echantillons, Fech));
    HarmoniquesTrouvees = f1 ? Harmoniques(Donnees, *f1) : std::vector<Harmonique>{};
    if (HarmoniquesTrouvees.empty()) {
        HarmoniquesLabel->setText(TexteTraduit("Pas d'harmoniques : la sélection n'a pas de hauteur nette."));
        return;
    }
    QStringList lignes;
    for (const Harmonique& x : HarmoniquesTrouvees) {
        lignes << QString("%1 : %2 Hz, %3 (%4 c)")
                      .arg(x.rang)
                      .arg(nombre(x.frequence, 2), nombre(x.rapport, 3), nombre(x.ecartCents, 1));
    }
    HarmoniquesLabel->setText(TexteTraduit("Harmoniques (rang : f, A/A1, écart) : %1").arg(lignes.join(" ; ")));
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) {
        return TexteHarmoniques(e, TableDesHarmoniques(HarmoniquesTrouvees, Fichier));
    });
}

void TSpectreForm::SpectrogrammeBtnClick()
{
    if (Echantillons.size() < 2) {
        return;
    }
    // Made once, then reused; as a child it is deleted with this window. Montre() takes the
    // samples by value, so the spectrogram keeps its own copy until the button is pressed again.
    if (!FenetreSpectrogramme) {
        FenetreSpectrogramme = new TSpectrogrammeForm(this);
        FenetreSpectrogramme->setWindowFlag(Qt::Window);
    }
    FenetreSpectrogramme->Montre(Echantillons, Fech, static_cast<FenetreSpectre>(FenetreCB->currentIndex()));
    const QString titre = windowTitle();
    // A bracketed end of this title is carried over to the spectrogram's; indexOf() gives -1 when
    // there is none.
    const qsizetype crochet = titre.indexOf(" [");
    FenetreSpectrogramme->setWindowTitle(TexteTraduit("Spectrogramme de la sélection") + (crochet >= 0 ? titre.mid(crochet) : QString()));
    FenetreSpectrogramme->show();
    FenetreSpectrogramme->raise();
    FenetreSpectrogramme->activateWindow();
}

void TSpectreForm::PlotvexaBtnClick()
{
    if (Donnees.amplitudes.empty()) {
        return;
    }
    // The limit shown on screen goes with the table's data; the dB and log boxes play no part in
    // what is sent.
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) {
        return TexteSpectre(e, TableDuSpectre(Donnees, Fichier, FrequenceMax()));
    });
}

} // namespace movanu::gui
