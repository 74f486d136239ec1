#include "michelson/TMichelsonForm.h"
#include "michelson/VueLissajous.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/BarreEtat.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/OuvreWebcam.h"
#include "common/TReglagesWebcamDlg.h"
#include "common/ZoneDessin.h"
#include "common/TexteTraduit.h"
#include "common/Dialogues.h"
#include "michelson/TMichelsonHlp.h"
#include "platform/camera/Camera.h"
#include "platform/image/Images.h"
#include "platform/desktop/Bureau.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

namespace {

constexpr int kVueMax = 400; // widest picture shown at full size

QString nombre(double v)
{
    return QString::fromStdString(FormatNombre(v, plateforme::SeparateurDecimal()));
}

// A point's level: four figures are what a camera's 8 bits give.
QString niveau(double v)
{
    return QString::fromStdString(FormatNombreChiffres(v, plateforme::SeparateurDecimal(), 4));
}

} // namespace

TMichelsonForm::~TMichelsonForm()
{
    if (camera_) {
        camera_->disconnect(this);
        camera_->Deconnecte();
    }
    DebrancheEnfants();
}

void TMichelsonForm::closeEvent(QCloseEvent* e)
{
    finConnexion(); // the device is free for the other windows; a run ends with its frames
    TTradForm::closeEvent(e);
}

void TMichelsonForm::finConnexion()
{
    if (enCours()) {
        StopBtnClick();
    }
    Controleur.deconnexion(); // first: the camera's own notice then finds nothing to end
    if (camera_ && camera_->Connectee()) {
        camera_->Deconnecte();
    }
    appliqueCommandes();
}

void TMichelsonForm::appliqueCommandes()
{
    const CommandesMichelson k = Controleur.commandes();
    // What becomes enabled first, then what goes grey: the keyboard focus then passes from "Début"
    // to "Stop", and from "Stop" to "Plotvexa", rather than getting lost.
    const std::pair<QWidget*, bool> etats[] = {{ConfigWebBtn, k.reglages}, {StartBtn, k.debut}, {StopBtn, k.stop},
        {PlotvexaBtn, k.plotvexa}, {DeuxPointsCB, k.deuxPoints}};
    for (const bool actif : {true, false}) {
        for (const auto& [w, e] : etats) {
            if (e == actif) {
                w->setEnabled(e);
            }
        }
    }
    ConnectBtn->setText(k.boutonDeconnexion ? TexteTraduit("Déconnexion") : TexteTraduit(" Connexion "));
}

double TMichelsonForm::Cadence() const
{
    for (int i = 0; i < 4; ++i) {
        if (fpsRG[i]->isChecked()) {
            return kCadences[i];
        }
    }
    return 25;
}

double TMichelsonForm::echelleVue() const
{
    return std::min({1.0, static_cast<double>(kVueMax) / std::max(1, Modele.LargeurImage), 300.0 / std::max(1, Modele.HauteurImage)});
}

QPoint TMichelsonForm::versImage(QPointF vue) const
{
    const double s = echelleVue();
    return {static_cast<int>(std::lround(vue.x() / s)), static_cast<int>(std::lround(vue.y() / s))};
}

void TMichelsonForm::ConnectBtnClick()
{
    try {
        if (Controleur.commandes().boutonDeconnexion) {
            finConnexion(); // the frames measured so far stay, and stay sendable
            return;
        } else {
            if (!camera_) {
                QString raison;
                camera_ = OuvreWebcam(this, &raison);
                if (!camera_) {
                    StatusBar->setPanneau(0, raison);
                    return;
                }
                connect(camera_.get(), &plateforme::Camera::Connexion, this, &TMichelsonForm::tsCap321Connected);
                connect(camera_.get(), &plateforme::Camera::NouvelleImage, this, &TMichelsonForm::tsCap321Frame);
            }
            QString erreur;
            camera_->RegleCadences(5, 5);
            camera_->Apercu(true);
            if (!camera_->Connecte(&erreur)) {
                StatusBar->setPanneau(0, erreur);
                AfficheMessage(erreur);
            }
        }
    } catch (const std::exception& e) {
        StatusBar->setPanneau(0, QString::fromUtf8(e.what()));
    }
    Controleur.connexion(camera_ && camera_->Connectee());
    appliqueCommandes();
}

void TMichelsonForm::tsCap321Connected(bool connecte, int largeur, int hauteur)
{
    if (!connecte) {
        // The device went away by itself (unplugged, the film unreadable): the run ends with its frames.
        if (Controleur.etat() != EtatMichelson::Deconnecte) {
            finConnexion();
            const QString raison = camera_ ? camera_->Perte() : QString();
            StatusBar->setPanneau(0, (raison.isEmpty() ? QString() : raison + " ")
                    + TexteTraduit("La webcam s'est déconnectée : les mesures faites sont gardées"));
        }
        return;
    }
    Modele.Connecte(largeur, hauteur);
    const double s = echelleVue();
    const QSize vue(static_cast<int>(std::lround(largeur * s)), static_cast<int>(std::lround(hauteur * s)));
    PaintBox1->setFixedSize(vue);
    tsCap321->setFixedSize(vue);
    StatusBar->setPanneau(0, TexteTraduit("%1 : %2 x %3 — cliquer sur Réglages pour l'image fixe").arg(camera_->Nom()).arg(largeur).arg(hauteur));
}

void TMichelsonForm::Button5Click()
{
    if (!Controleur.commandes().reglages || !camera_ || !camera_->Connectee()) {
        return;
    }
    if (DialogueSource()) {
        // Another source chosen: the measures made stay; the next connection takes the new one,
        // whose still picture is taken at the next "Réglages".
        finConnexion();
        camera_.reset();
        ConnectBtnClick();
        return;
    }
    const ImageRvb copie = camera_->CopieImage();
    if (copie.largeur > 0) {
        Instantane = plateforme::VersQImage(copie);
    }
    PaintBox1->update();
    Controleur.imageFixe();
    appliqueCommandes();
    // The still picture is taken: the hint to take it goes.
    StatusBar->setPanneau(0, TexteTraduit("%1 : %2 x %3").arg(camera_->Nom()).arg(copie.largeur).arg(copie.hauteur));
    for (int i = 0; i < 4; ++i) {
        if (std::lround(camera_->CadenceCapture()) == kCadences[i]) {
            fpsRG[i]->setChecked(true);
        }
    }
}

void TMichelsonForm::StartBtnClick()
{
    if (!camera_ || !camera_->Connectee() || !Controleur.debut(DeuxPointsCB->isChecked())) {
        return;
    }
    Modele.Debut();
    origineCapture_ = -1;
    imagesEnRetard_ = 0;
    RedessineCourbes();
    const double f = Cadence();
    camera_->RegleCadences(f, f);
    camera_->Apercu(false);
    appliqueCommandes();
    StatusBar->setPanneau(0, TexteTraduit("Acquisition en cours"));
    StatusBar->setPanneau(1, {});
    DebutCompteur = std::chrono::steady_clock::now();
    derniereImage_ = DebutCompteur;
    dernierCompte_ = DebutCompteur;
    camera_->Capture(true);
}

void TMichelsonForm::StopBtnClick()
{
    if (!Controleur.stop()) {
        return;
    }
    if (camera_) {
        camera_->Capture(false);
        camera_->RegleCadences(5, 5);
        camera_->Apercu(true);
    }
    appliqueCommandes();
    QString etat = TexteTraduit("%1 images mesurées").arg(Modele.NbMesures);
    const int n = Modele.NbMesures;
    if (n > 10) {
        // The source may give fewer frames than asked (a film, a camera in low light): say so.
        const double obtenue = (n - 1) / std::max(1e-9, Modele.Temps[static_cast<std::size_t>(n - 1)] - Modele.Temps[0]);
        if (obtenue < 0.8 * Cadence()) {
            etat += TexteTraduit(" ; la source ne donne que %1 images/s (%2 demandées)").arg(std::lround(obtenue)).arg(std::lround(Cadence()));
        }
    }
    StatusBar->setPanneau(0, etat);
    afficheFranges(); // the final count, the one sent
    RedessineCourbes();
}

void TMichelsonForm::tsCap321Frame(const plateforme::ImageCamera& image)
{
    if (image.largeur != Modele.LargeurImage || image.hauteur != Modele.HauteurImage) {
        return; // a picture of another size than announced: not read with the wrong rows
    }
    Apercu = QImage(image.rvb, image.largeur, image.hauteur, image.largeur * 3, QImage::Format_RGB888).copy();
    tsCap321->update();
    const bool deux = enCours() ? Controleur.deuxPointsDuRun() : DeuxPointsCB->isChecked();
    if (!enCours()) {
        const double na = Modele.IntensitePoint(image.luminance, Modele.PointNa.x, Modele.PointNa.y);
        LabelNiveauNa->setText(niveau(na));
        LabelNiveauLaser->setText(deux ? niveau(Modele.IntensitePoint(image.luminance, Modele.PointLaser.x, Modele.PointLaser.y)) : QString());
        Figure->setVisible(deux);
        if (deux) {
            Controleur.apercu(na, Modele.IntensitePoint(image.luminance, Modele.PointLaser.x, Modele.PointLaser.y));
            Figure->montre(Controleur.apercuNa(), Controleur.apercuLaser());
        }
        return;
    }
    const auto maintenant = std::chrono::steady_clock::now();
    double temps = std::chrono::duration<double>(maintenant - DebutCompteur).count();
    if (image.temps >= 0) {
        // When the device took the frame, not when it reached us: a late delivery does not move it.
        if (origineCapture_ < 0) {
            origineCapture_ = image.temps - temps;
        }
        temps = image.temps - origineCapture_;
    }
    // The times are what the fringe count rests on: say when frames come later than asked.
    const double intervalle = std::chrono::duration<double>(maintenant - derniereImage_).count();
    derniereImage_ = maintenant;
    if (Modele.NbMesures > 0 && intervalle > 1.5 / Cadence()) {
        ++imagesEnRetard_;
        StatusBar->setPanneau(0, TexteTraduit("Images en retard : %1 (dernier intervalle %2 ms pour %3 ms demandés)")
                                     .arg(imagesEnRetard_)
                                     .arg(std::lround(intervalle * 1000))
                                     .arg(std::lround(1000 / Cadence())));
    }
    // Frames the driver dropped widen the step between two measures: the count must be read with that in mind.
    if (Modele.NbMesures > 0 && image.perduesAvant > 0 && camera_) {
        StatusBar->setPanneau(0, camera_->Incidents());
    }
    const int avant = Modele.NbMesures;
    const ModeleMichelson::Suite suite = Modele.Mesure(image.luminance, temps, deux);
    if (Modele.NbMesures > avant) {
        Controleur.mesure();
    }
    if (suite.axeEtendu) {
        RedessineCourbes();
    } else if (!courbes_.isNull()) {
        QPainter p(&courbes_);
        TraceSegment(p, Modele.NbMesures - 1);
        PaintBox2->update();
    }
    if (maintenant - dernierCompte_ > std::chrono::milliseconds(500)) {
        dernierCompte_ = maintenant;
        afficheFranges();
        // The figure of the run's last frames.
        Figure->setVisible(deux);
        if (deux && Modele.NbMesures > 1) {
            const auto fin = static_cast<std::ptrdiff_t>(Modele.NbMesures);
            const std::ptrdiff_t debut = std::max<std::ptrdiff_t>(0, fin - 500);
            Figure->montre(std::vector<double>(Modele.IntensiteNa.begin() + debut, Modele.IntensiteNa.begin() + fin),
                std::vector<double>(Modele.IntensiteLaser.begin() + debut, Modele.IntensiteLaser.begin() + fin));
        }
    }
    if (suite.plein) {
        StopBtnClick();
    }
}

void TMichelsonForm::PaintBox1Paint(QPainter& p) const
{
    p.fillRect(PaintBox1->rect(), Qt::darkGray);
    const double s = echelleVue();
    if (!Instantane.isNull()) {
        p.drawImage(PaintBox1->rect(), Instantane);
    }
    const auto croix = [&](const PointMichelson& q, const QColor& c) {
        p.setPen(QPen(c, 3));
        const QPointF m(q.x * s, q.y * s);
        p.drawLine(m - QPointF(6, 0), m + QPointF(6, 0));
        p.drawLine(m - QPointF(0, 6), m + QPointF(0, 6));
    };
    croix(Modele.PointNa, Qt::black);
    if (DeuxPointsCB->isChecked()) {
        croix(Modele.PointLaser, Qt::red);
    }
}

void TMichelsonForm::TraceSegment(QPainter& p, int k) const
{
    if (k <= 0) {
        return;
    }
    const auto i = static_cast<std::size_t>(k);
    const int h = courbes_.height();
    const int x0 = Modele.XTemps(Modele.Temps[i - 1], echelleX_);
    const int x1 = Modele.XTemps(Modele.Temps[i], echelleX_);
    p.setPen(QPen(Qt::yellow, 1));
    p.drawLine(x0, ModeleMichelson::YIntensite(Modele.IntensiteNa[i - 1], h), x1, ModeleMichelson::YIntensite(Modele.IntensiteNa[i], h));
    // The laser curve only when this run measured it, never an earlier run's.
    if (Controleur.deuxPointsDuRun()) {
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(x0, ModeleMichelson::YIntensite(Modele.IntensiteLaser[i - 1], h), x1,
            ModeleMichelson::YIntensite(Modele.IntensiteLaser[i], h));
    }
}

void TMichelsonForm::RedessineCourbes()
{
    const QSize taille = PaintBox2->size();
    if (taille.isEmpty()) {
        return;
    }
    courbes_ = QImage(taille, QImage::Format_RGB32);
    courbes_.fill(Qt::black);
    echelleX_ = Modele.EchelleX(taille.width());
    QPainter p(&courbes_);
    for (int k = 1; k < Modele.NbMesures; ++k) {
        TraceSegment(p, k);
    }
    PaintBox2->update();
}

void TMichelsonForm::PaintBox2Paint(QPainter& p)
{
    if (courbes_.size() != PaintBox2->size()) {
        RedessineCourbes();
    }
    p.drawImage(0, 0, courbes_);
}

bool TMichelsonForm::enCours() const
{
    return Controleur.etat() == EtatMichelson::Acquisition;
}

void TMichelsonForm::afficheFranges()
{
    // Counted while running every half second, and once more at Stop on every frame: the count
    // left on screen is the one sent.
    if (!Controleur.deuxPointsDuRun() || !CompteCB->isChecked() || Modele.NbMesures == 0) {
        return;
    }
    const AnalyseDesFranges a
        = AnalyseFranges(std::vector<double>(Modele.IntensiteNa.begin(), Modele.IntensiteNa.begin() + Modele.NbMesures),
            std::vector<double>(Modele.IntensiteLaser.begin(), Modele.IntensiteLaser.begin() + Modele.NbMesures));
    QString avertissement;
    if (a.horsQuadrature) {
        avertissement = TexteTraduit("Points trop loin de la quadrature (déphasage %1°) : déplacer un point d'un quart de frange pour compter les franges")
                            .arg(std::lround(a.dephasage));
    } else if (a.bruitSeul) {
        avertissement = TexteTraduit("Pas de franges à compter : les deux signaux ne varient pas plus que le bruit");
    } else if (a.invalideDepuis >= 0) {
        avertissement = TexteTraduit("Comptage impossible à partir de t = %1 s : mouvement trop rapide pour la cadence ; les franges suivantes ne sont pas comptées")
                            .arg(nombre(Modele.Temps[static_cast<std::size_t>(a.invalideDepuis)] - Modele.Temps[0]));
    }
    if (a.horsQuadrature || a.bruitSeul) {
        StatusBar->setPanneau(1, avertissement); // a number here would mean nothing
        return;
    }
    // The count up to where it could be followed; the rest is unknown.
    const double n = a.compte.empty() ? 0 : a.invalideDepuis > 0 ? a.compte[static_cast<std::size_t>(a.invalideDepuis - 1)] : a.compte.back();
    StatusBar->setPanneau(1, TexteTraduit("Franges : %1").arg(QString(n >= 0 ? "+" : "") + nombre(std::round(n * 100) / 100))
            + (avertissement.isEmpty() ? QString() : " — " + avertissement));
}

TableMichelson TMichelsonForm::TableEnvoyee() const
{
    // The laser column only when it was measured in this run; the count only with it.
    return Modele.Table(Controleur.deuxPointsDuRun(), Controleur.deuxPointsDuRun() && CompteCB->isChecked());
}

void TMichelsonForm::Button6Click()
{
    if (!Controleur.envoi()) { // frames on hand, no run going
        return;
    }
    if (camera_) {
        camera_->Capture(false);
    }
    const TableMichelson table = TableEnvoyee();
    TransfertPlotvexa(this, [table](const EnTeteTransfert& e) { return TexteMichelson(e, table); });
}

void TMichelsonForm::HelpBtnClick()
{
    auto* aide = findChild<TMichelsonHlp*>();
    if (!aide) {
        aide = new TMichelsonHlp(this);
        TraduitDialogue(aide);
    }
    aide->exec();
}

void TMichelsonForm::ExitBtnClick()
{
    close(); // which ends the connection
}

void TMichelsonForm::MontreIndication(const QString& texte)
{
    StatusBar->setPanneau(2, texte);
}

} // namespace movanu::gui
