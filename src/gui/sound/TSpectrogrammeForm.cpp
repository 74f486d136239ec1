/*
 * Turns a stretch of samples into a time-frequency picture, paints it with its axes and saves it
 * as a PNG. Montre() stores the samples and refills the frequency list; calcule() then derives
 * Donnees_ and, from it, Image_. Painting merely stretches that picture, so a resize computes
 * nothing, whereas another frame size or frequency limit runs calcule() again. A null Image_ means
 * there is nothing to paint or save.
 */
#include "sound/TSpectrogrammeForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Exportation.h"
#include "common/Hint.h"
#include "common/TexteTraduit.h"
#include "common/ZoneDessin.h"
#include "platform/desktop/Bureau.h"

namespace movanu::gui {

namespace {

constexpr int kMarge = 60; // room for the frequency figures
constexpr double kPlancherDb = -90; // the darkest: 90 dB below the loudest

QString nombre(double v, int decimales)
{
    return QString::number(v, 'f', decimales).replace('.', QChar(plateforme::SeparateurDecimal()));
}

// Black, purple, red, orange, pale yellow: louder is brighter, as in most spectrograms.
QRgb couleur(double u)
{
    static const double arrets[][3] = {{0, 0, 4}, {87, 16, 110}, {188, 55, 84}, {249, 142, 9}, {252, 255, 164}};
    u = std::clamp(u, 0.0, 1.0) * 4;
    // Five stops make four intervals. For an original `u` of 0.6, 2.4 lies 40 % of the way from
    // the third stop to the fourth, giving (212, 90, 54). At 1, `i` is held at 3 and f is 1, which
    // yields the last stop without reading past the table.
    const int i = std::min(3, static_cast<int>(u));
    const double f = u - i;
    auto m = [&](int c) { return static_cast<int>(std::lround(arrets[i][c] + f * (arrets[i + 1][c] - arrets[i][c]))); };
    return qRgb(m(0), m(1), m(2));
}

} // namespace

TSpectrogrammeForm::TSpectrogrammeForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TSpectrogrammeForm");
    setWindowTitle(TexteTraduit("Spectrogramme de la sélection"));
    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* outils = new QHBoxLayout;
    EnregistrerBtn = NouveauBouton(centre, outils, "EnregistrerBtn", "&Enregistrer l'image", "Enregistrer l'image|Sauver le spectrogramme en image PNG");
    auto* taille = new QLabel("&Taille :", centre);
    outils->addWidget(taille);
    TailleCB = new QComboBox(centre);
    TailleCB->setObjectName("TailleCB");
    taille->setBuddy(TailleCB);
    for (int n = 256; n <= 65536; n *= 2) {
        TailleCB->addItem(QString::number(n), n);
    }
    // Chosen before the signals are connected, so the constructor computes nothing.
    TailleCB->setCurrentIndex(TailleCB->findData(2048));
    outils->addWidget(TailleCB);
    outils->addWidget(new QLabel("Fréquence max :", centre));
    FmaxCB = new QComboBox(centre);
    FmaxCB->setObjectName("FmaxCB");
    outils->addWidget(FmaxCB);
    ResolutionLabel = new QLabel(centre);
    outils->addWidget(ResolutionLabel);
    outils->addStretch(1);
    FermerBtn = NouveauBouton(centre, outils, "FermerBtn", "Fermer", "");
    l->addLayout(outils);
    Trace = new ZoneDessin(centre);
    Trace->setMinimumSize(400, 200);
    l->addWidget(Trace, 1);
    EtatLabel = new QLabel(centre);
    EtatLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(EtatLabel);
    setCentralWidget(centre);

    Trace->Dessine = [this](QPainter& p) { dessine(p); };
    ChoixFichier = [this] {
        return QFileDialog::getSaveFileName(this, TexteTraduit("Enregistrer l'image"), Dossier, TexteTraduit("Images PNG (*.png)"));
    };
    connect(TailleCB, &QComboBox::currentIndexChanged, this, [this] { calcule(); });
    connect(FmaxCB, &QComboBox::currentIndexChanged, this, [this] { calcule(); });
    connect(EnregistrerBtn, &QPushButton::clicked, this, &TSpectrogrammeForm::EnregistrerBtnClick);
    connect(FermerBtn, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 500);
    Traduit();
}

void TSpectrogrammeForm::Montre(std::vector<double> echantillons, quint32 fech, FenetreSpectre fenetre)
{
    Echantillons_ = std::move(echantillons);
    Fech_ = fech;
    Fenetre_ = fenetre;
    // Holds back FmaxCB's signal until the function returns, as index changes during the refill
    // would otherwise run calcule() needlessly; the call at the end does the work once.
    const QSignalBlocker bloque(FmaxCB);
    FmaxCB->clear();
    for (double f : {500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0}) {
        if (f < fech / 2.0) {
            FmaxCB->addItem(nombre(f, 0) + " Hz", f);
        }
    }
    FmaxCB->addItem(nombre(fech / 2.0, 0) + " Hz", fech / 2.0);
    FmaxCB->setCurrentIndex(std::max(0, FmaxCB->findData(5000.0)));
    calcule();
}

void TSpectrogrammeForm::calcule()
{
    const auto taille = static_cast<std::size_t>(TailleCB->currentData().toInt());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Donnees_ = CalculeSpectrogramme(Echantillons_, Fech_, taille, Fenetre_);
    QApplication::restoreOverrideCursor();
    // Dropped first, so that the early return below leaves a null image and not the previous
    // selection's picture.
    Image_ = QImage();
    EnregistrerBtn->setEnabled(!Donnees_.colonnes.empty());
    if (Donnees_.colonnes.empty()) {
        ResolutionLabel->clear();
        EtatLabel->setText(TexteTraduit("La sélection est plus courte que %1 échantillons : choisir une taille plus petite.").arg(taille));
        Trace->update();
        return;
    }
    ResolutionLabel->setText(TexteTraduit("Δf = %1 Hz ; Δt = %2 ms")
                                 .arg(nombre(Donnees_.pasFrequence, Donnees_.pasFrequence < 10 ? 2 : 1))
                                 .arg(nombre(Donnees_.pasTemps * 1000, 1)));
    const double fmax = FmaxCB->count() > 0 ? FmaxCB->currentData().toDouble() : Fech_ / 2.0;
    // Rows from 0 Hz up to the limit, as far as the data go: 5000 Hz with a step of 21.5 gives 232
    // + 1 = 233 rows, the top one at 4988 Hz. The loudest value is sought in these rows alone, so
    // changing the limit can shift the colours.
    const auto lignes = std::min(Donnees_.lignes, static_cast<std::size_t>(fmax / Donnees_.pasFrequence) + 1);
    float plusFort = 0;
    for (const auto& c : Donnees_.colonnes) {
        for (std::size_t k = 0; k < lignes; ++k) {
            plusFort = std::max(plusFort, c[k]);
        }
    }
    Image_ = QImage(static_cast<int>(Donnees_.colonnes.size()), static_cast<int>(lignes), QImage::Format_RGB32);
    for (std::size_t x = 0; x < Donnees_.colonnes.size(); ++x) {
        for (std::size_t k = 0; k < lignes; ++k) {
            const double a = Donnees_.colonnes[x][k];
            // A tenth of the loudest is -20 dB, and (-20 + 90) / 90 gives colour 0.78. Zero has no
            // logarithm and takes the floor; a level under the floor turns negative and couleur()
            // clamps it to black.
            const double db = a > 0 && plusFort > 0 ? 20 * std::log10(a / plusFort) : kPlancherDb;
            // Image rows count from the top, hence the flip: with 233 rows, k = 0 goes to row 232,
            // at the bottom.
            Image_.setPixel(static_cast<int>(x), static_cast<int>(lignes - 1 - k), couleur((db - kPlancherDb) / -kPlancherDb));
        }
    }
    // The end time counts one step fewer than there are columns: 101 columns 10 ms apart, starting
    // at 0.023 s, end at 1.023 s.
    EtatLabel->setText(TexteTraduit("%1 colonnes de %2 à %3 s ; de 0 à %4 Hz ; 0 dB au plus fort, noir à %5 dB")
                           .arg(Donnees_.colonnes.size())
                           .arg(nombre(Donnees_.debut, 3))
                           .arg(nombre(Donnees_.debut + Donnees_.pasTemps * static_cast<double>(Donnees_.colonnes.size() - 1), 3))
                           .arg(nombre(static_cast<double>(lignes - 1) * Donnees_.pasFrequence, 0))
                           .arg(static_cast<int>(kPlancherDb)));
    Trace->update();
}

void TSpectrogrammeForm::dessine(QPainter& p)
{
    p.fillRect(Trace->rect(), Qt::white);
    if (Image_.isNull()) {
        return;
    }
    const QRect cadre(kMarge, 2, Trace->width() - kMarge - 2, Trace->height() - 22);
    p.drawImage(cadre, Image_);
    p.setPen(Qt::black);
    // drawRect() with a one-pixel pen reaches one pixel beyond the width and height given; the
    // adjustment keeps the frame on the picture's edge.
    p.drawRect(cadre.adjusted(0, 0, -1, -1));
    // Taken from the picture's rows, not from FmaxCB, so the figure names the row really at the
    // top.
    const double fmax = static_cast<double>(Image_.height() - 1) * Donnees_.pasFrequence;
    p.drawText(2, 14, nombre(fmax, 0) + " Hz");
    p.drawText(2, cadre.bottom(), "0 Hz");
    p.drawText(kMarge, Trace->height() - 4, nombre(Donnees_.debut, 3) + " s");
    const QString fin
        = nombre(Donnees_.debut + Donnees_.pasTemps * static_cast<double>(Donnees_.colonnes.size() - 1), 3) + " s";
    p.drawText(Trace->width() - 4 - p.fontMetrics().horizontalAdvance(fin), Trace->height() - 4, fin);
}

// The picture is saved at its own size, without axes or figures. An empty path means the choice
// was cancelled, and an empty `raison` means the file was written.
void TSpectrogrammeForm::EnregistrerBtnClick()
{
    if (Image_.isNull()) {
        return;
    }
    QString chemin = ChoixFichier();
    if (chemin.isEmpty()) {
        return;
    }
    chemin = AvecExtension(chemin, ".png");
    const QString raison = EnregistreImage(Image_, chemin, "PNG");
    EtatLabel->setText(raison.isEmpty() ? TexteTraduit("Image enregistrée : %1").arg(chemin)
                                        : TexteTraduit("Image non enregistrée (%1) : %2").arg(chemin, raison));
}

} // namespace movanu::gui
