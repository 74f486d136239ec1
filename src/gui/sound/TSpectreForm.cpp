#include "sound/TSpectreForm.h"

#include <QApplication>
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
#include "sound/Son.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

namespace {

constexpr int kMarge = 40; // room for the amplitude axis' figures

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
    resize(800, 450);
    Traduit();
}

void TSpectreForm::Montre(const TTamponSon& son, quint32 fech, qint32 debut, qint32 fin, std::optional<std::string> fichier)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Donnees = CalculeSpectre(son, fech, debut, fin);
    QApplication::restoreOverrideCursor();
    PicsTrouves = Pics(Donnees, 5);
    Fech = fech;
    Fichier = std::move(fichier);
    // Up to half the rate; by default the range that holds the strongest peaks.
    const double moitie = fech / 2.0;
    const double plusHaut = PicsTrouves.empty() ? moitie
                                                : std::max_element(PicsTrouves.begin(), PicsTrouves.end(), [](const Pic& a, const Pic& b) {
                                                      return a.frequence < b.frequence;
                                                  })->frequence;
    FmaxCB->blockSignals(true);
    FmaxCB->clear();
    int choix = -1;
    for (double f : {500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
        if (f < moitie) {
            FmaxCB->addItem(nombre(f, 0) + " Hz", f);
            if (choix < 0 && f >= 1.2 * plusHaut) {
                choix = FmaxCB->count() - 1;
            }
        }
    }
    FmaxCB->addItem(nombre(moitie, 0) + " Hz", moitie);
    FmaxCB->setCurrentIndex(choix >= 0 ? choix : FmaxCB->count() - 1);
    FmaxCB->blockSignals(false);
    QStringList pics;
    for (const Pic& p : PicsTrouves) {
        pics << nombre(p.frequence, 2) + " Hz (" + nombre(p.amplitude, 0) + ")";
    }
    PicsLabel->setText(pics.isEmpty() ? TexteTraduit("Aucun pic : la sélection est silencieuse.")
                                      : TexteTraduit("Pics : %1   —   %2 échantillons, résolution %3 Hz")
                                            .arg(pics.join(" ; "))
                                            .arg(fin - debut + 1)
                                            .arg(nombre(static_cast<double>(fech) / (fin - debut + 1), 2)));
    PlaceCurseur(PicsTrouves.empty() ? 0 : PicsTrouves.front().frequence);
    PlotvexaBtn->setEnabled(!Donnees.amplitudes.empty());
}

double TSpectreForm::FrequenceMax() const
{
    return FmaxCB->count() > 0 ? FmaxCB->currentData().toDouble() : Fech / 2.0;
}

double TSpectreForm::frequenceEn(int x) const
{
    const double l = std::max(1, Trace->width() - kMarge);
    return std::clamp((x - kMarge) / l, 0.0, 1.0) * FrequenceMax();
}

int TSpectreForm::colonneDe(double f) const
{
    const double fmax = FrequenceMax();
    return kMarge + static_cast<int>(std::lround((Trace->width() - kMarge) * (fmax > 0 ? f / fmax : 0)));
}

void TSpectreForm::PlaceCurseur(double frequence)
{
    Curseur = std::clamp(frequence, 0.0, Fech / 2.0);
    CurseurLabel->setText(
        TexteTraduit("Curseur : f = %1 Hz ; A = %2").arg(nombre(Curseur, 2), nombre(AmplitudeA(Donnees, Curseur), 1)));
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
    p.drawText(2, 12, nombre(amax, 0));
    p.drawText(kMarge + 2, h + 15, "0");
    p.drawText(Trace->width() - 70, h + 15, nombre(fmax, 0) + " Hz");
    // One vertical stroke per column: the highest value it covers, so that no peak is lost.
    p.setPen(QColor(0, 0, 160));
    const int largeur = Trace->width() - kMarge;
    std::size_t k = 0;
    for (int x = 0; x < largeur && k < n; ++x) {
        const std::size_t fin = std::min(n, static_cast<std::size_t>(std::ceil((x + 1) * static_cast<double>(n) / largeur)));
        double a = 0;
        for (; k < fin; ++k) {
            a = std::max(a, Donnees.amplitudes[k]);
        }
        p.drawLine(kMarge + x, h, kMarge + x, h - static_cast<int>(std::lround(a / amax * (h - 5))));
    }
    p.setPen(QPen(QColor(220, 0, 0), 1));
    const int xc = colonneDe(Curseur);
    p.drawLine(xc, 0, xc, h);
}

void TSpectreForm::PlotvexaBtnClick()
{
    if (Donnees.amplitudes.empty()) {
        return;
    }
    TransfertPlotvexa(this, [this](const EnTeteTransfert& e) {
        return TexteSpectre(e, TableDuSpectre(Donnees, Fichier, FrequenceMax()));
    });
}

} // namespace movanu::gui
