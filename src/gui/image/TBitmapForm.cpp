#include "image/TBitmapForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "common/ApercuTouches.h"
#include "common/BarreEtat.h"
#include "common/BoiteCouleurs.h"
#include "common/Curseurs.h"
#include "common/CurseursEcran.h"
#include "common/FichierIni.h"
#include "common/Hint.h"
#include "common/Nombres.h"
#include "common/Traducteur.h"
#include "common/ZoneDessin.h"
#include "image/TEchelleBmpDlg.h"
#include "platform/desktop/Bureau.h"
#include "platform/image/Images.h"
#include "shell/Dictionnaire.h"
#include "shell/Repertoires.h"
#include "transfer/Redacteurs.h"
#include "transfer/Transfert.h"

namespace movanu::gui {

namespace {

const char* const kSection = "BMP";
const char* const kEnregistrer = "|Cliquer pour enregistrer le point";

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

QString partieLongue(const char* hint)
{
    return PartieLongue(QString::fromUtf8(hint));
}

// Arrow head at the end of a vector: two strokes of 16 pixels back along it, a third as wide.
void fleche(QPainter& p, QPointF debut, QPointF fin)
{
    const QPointF v = fin - debut;
    const double n = std::hypot(v.x(), v.y());
    if (n == 0) {
        return;
    }
    const QPointF u = v / n;
    const QPointF cote(-u.y(), u.x());
    p.drawLine(fin, fin - u * 16 + cote * (16 / 3.0));
    p.drawLine(fin, fin - u * 16 - cote * (16 / 3.0));
}

} // namespace

TBitmapForm::TBitmapForm(QWidget* proprietaire)
    : TTradForm(proprietaire)
{
    setObjectName("TBitmapForm");
    setWindowTitle("Lecture d'image pour Plotvexa");
    ChoixFichier = [this] {
        return QFileDialog::getOpenFileName(
            this, "Ouvrir une image", RepertoireBmp, "Images (*.bmp *.jpg *.jpeg *.BMP *.JPG *.JPEG);;Tous les fichiers (*)");
    };
    {
        const FichierIni ini(NomFichierIni);
        FilterSave = static_cast<int>(ini.ReadInteger(kSection, "FilterSave", 2));
        for (int i = 0; i < 4; ++i) {
            Couleurs[static_cast<std::size_t>(i)] = static_cast<int>(ini.ReadInteger(kSection, "Couleur" + std::to_string(i), 255));
        }
        Modele.LogX = ini.ReadBool(kSection, "LogX", false);
        Modele.LogY = ini.ReadBool(kSection, "LogY", false);
        Modele.OrigineX = ini.ReadFloat(kSection, "OrigineX", 0);
        Modele.OrigineY = ini.ReadFloat(kSection, "OrigineY", 0);
    }
    EchelleDlg = new TEchelleBmpDlg(Modele, Couleurs[0], this);
    DemandeEchelle = [this] {
        if (Dictionary()) {
            TraduitFenetre(EchelleDlg, *Dictionary());
        }
        return EchelleDlg->exec() == QDialog::Accepted;
    };

    auto* centre = new QWidget(this);
    auto* l = new QVBoxLayout(centre);
    auto* barre = new QHBoxLayout;
    FileBtn = new QToolButton(centre);
    FileBtn->setText("Image");
    FileBtn->setPopupMode(QToolButton::InstantPopup);
    FileMenu = new QMenu(FileBtn);
    connect(FileMenu->addAction("Charger"), &QAction::triggered, this, &TBitmapForm::ChargerClick);
    for (const char* texte : {"Source", "Acquérir"}) {
        QAction* a = FileMenu->addAction(texte);
        a->setEnabled(false); // the scanner comes with the image sources
    }
    FileMenu->addAction("Enregistrer")->setEnabled(false);
    FileBtn->setMenu(FileMenu);
    barre->addWidget(FileBtn);
    EchelleBtn = NouveauBouton(centre, barre, "EchelleBtn", "Echelle", "Echelle/options|Définition de l'échelle, options");
    MesureBtn = NouveauBouton(centre, barre, "MesureBtn", "Mesurer", "RàZ et début des mesures");
    StopBtn = NouveauBouton(centre, barre, "StopBtn", "Stop", "Fin des mesures");
    RazBtn = NouveauBouton(centre, barre, "RazBtn", "RàZ", "RàZ|Remise à zéro");
    UndoBtn = NouveauBouton(centre, barre, "UndoBtn", "Défaire", "Annuler dernier point");
    SupprBtn = NouveauBouton(centre, barre, "SupprBtn", "Effacer", "");
    PlotvexaBtn = NouveauBouton(centre, barre, "PlotvexaBtn", "Plotvexa", "Plotvexa|Envoi de données vers Plotvexa");
    barre->addWidget(new QLabel("Couleur de tracé", centre));
    CouleurPointsCB = new QComboBox(centre);
    RemplitCouleurs(CouleurPointsCB);
    PoseHint(CouleurPointsCB, "|Le tracé se fait en mode complémentaire");
    barre->addWidget(CouleurPointsCB);
    SerieLabel = new QLabel("Série courante", centre);
    SerieSE = new QSpinBox(centre);
    SerieSE->setRange(1, 1);
    barre->addWidget(SerieLabel);
    barre->addWidget(SerieSE);
    barre->addStretch(1);
    ExiBtn = NouveauBouton(centre, barre, "ExiBtn", "Quitter", "");
    l->addLayout(barre);

    auto* separation = new QSplitter(Qt::Horizontal, centre);
    Panel1 = new QWidget(separation);
    Panel1->setMinimumSize(200, 200);
    ImagePaintBox = new ZoneDessin(this);
    ImagePaintBox->setMouseTracking(true);
    ImagePaintBox->setAttribute(Qt::WA_OpaquePaintEvent);
    ImagePaintBox->setFocusPolicy(Qt::StrongFocus);
    ImagePaintBox->Dessine = [this](QPainter& p) { ImagePaintBoxPaint(p); };
    ImagePaintBox->SourisEnfoncee = [this](QMouseEvent* e) { ImageMouseDown(e->position().toPoint()); };
    ImagePaintBox->SourisDeplacee = [this](QMouseEvent* e) { ImageMouseMove(e->position().toPoint(), e->buttons() & Qt::LeftButton); };
    ImagePaintBox->SourisRelachee
        = [this](QMouseEvent* e) { ImageMouseUp(e->position().toPoint(), e->button() == Qt::LeftButton); };
    auto* lp = new QVBoxLayout(Panel1);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addWidget(ImagePaintBox);
    Grid = new QTableWidget(5, 3, separation);
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    separation->addWidget(Panel1);
    separation->addWidget(Grid);
    separation->setStretchFactor(0, 3);
    separation->setStretchFactor(1, 1);
    separation->setSizes({900, 300}); // in proportion: the picture takes three quarters
    l->addWidget(separation, 1);
    setCentralWidget(centre);
    StatusBar = new BarreEtat({330, 160, 160, 160}, this);
    setStatusBar(StatusBar);
    StatusBar->setPanneau(0, "Cliquer sur le bouton image pour charger un fichier");

    EchelleBtn->setEnabled(false);
    MesureBtn->hide();
    StopBtn->hide();
    SerieLabel->hide();
    SerieSE->hide();
    ChoisitCouleur(CouleurPointsCB, Couleurs[1]);
    EnTetes();
    MetAJourBoutons();
    RazBtn->setEnabled(false);
    SupprBtn->setEnabled(false);

    connect(EchelleBtn, &QPushButton::clicked, this, &TBitmapForm::EchelleBtnClick);
    connect(MesureBtn, &QPushButton::clicked, this, &TBitmapForm::MesureBtnClick);
    connect(StopBtn, &QPushButton::clicked, this, &TBitmapForm::StopBtnClick);
    connect(RazBtn, &QPushButton::clicked, this, &TBitmapForm::RazBtnClick);
    connect(UndoBtn, &QPushButton::clicked, this, &TBitmapForm::UndoBtnClick);
    connect(SupprBtn, &QPushButton::clicked, this, &TBitmapForm::SupprBtnClick);
    connect(PlotvexaBtn, &QPushButton::clicked, this, &TBitmapForm::PlotvexaBtnClick);
    connect(ExiBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(SerieSE, &QSpinBox::valueChanged, this, &TBitmapForm::SerieSEChange);
    connect(CouleurPointsCB, &QComboBox::currentIndexChanged, this, &TBitmapForm::CouleurPointsCBChange);
    new ApercuTouches(this, [this](QKeyEvent* k) { return EditBidonKeyDown(k); },
        [](QWidget* w) { return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w->parent()); });
    OccupeEcran();
    Traduit();
}

TBitmapForm::~TBitmapForm()
{
    DebrancheEnfants();
}

void TBitmapForm::closeEvent(QCloseEvent* e)
{
    try {
        FichierIni ini(NomFichierIni);
        ini.WriteInteger(kSection, "FilterSave", FilterSave);
        for (int i = 0; i < 4; ++i) {
            ini.WriteInteger(kSection, "Couleur" + std::to_string(i), Couleurs[static_cast<std::size_t>(i)]);
        }
        ini.WriteBool(kSection, "LogX", Modele.LogX);
        ini.WriteBool(kSection, "LogY", Modele.LogY);
        ini.WriteFloat(kSection, "OrigineX", Modele.OrigineX);
        ini.WriteFloat(kSection, "OrigineY", Modele.OrigineY);
        ini.UpdateFile();
    } catch (...) { }
    TTradForm::closeEvent(e);
}

RectangleVue TBitmapForm::RectDest() const
{
    const int w = std::min(Panel1->width(), static_cast<int>(std::lround(Image.width() * Modele.Zoom)));
    const int h = std::min(Panel1->height(), static_cast<int>(std::lround(Image.height() * Modele.Zoom)));
    return {0, 0, w, h};
}

void TBitmapForm::ChargerClick()
{
    const QString chemin = ChoixFichier();
    if (!chemin.isEmpty()) {
        ChargeFichier(chemin);
    }
}

bool TBitmapForm::ChargeFichier(const QString& chemin)
{
    const QString ext = QFileInfo(chemin).suffix().toUpper();
    if (ext != "BMP" && ext != "JPG" && ext != "JPEG") {
        StatusBar->setPanneau(0, "Extension non reconnue : " + chemin);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImageRvb rvb;
    QString erreur;
    const bool ok = plateforme::ChargeImageRvb(chemin, rvb, &erreur);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // The picture on screen keeps its name: a transfer must not name a file that failed.
        StatusBar->setPanneau(0, erreur);
        return false;
    }
    Image = plateforme::VersQImage(rvb);
    Modele.NomFichier = QFileInfo(chemin).absoluteFilePath().toStdString();
    InitImage();
    EchelleBtnClick();
    return true;
}

void TBitmapForm::InitImage()
{
    Modele.InitImage(Image.width(), Image.height());
    Modele.RectSource = {0, 0, Panel1->width(), Panel1->height()};
    MesureBtn->hide();
    StopBtn->hide();
    EchelleBtn->setEnabled(true);
    UndoBtn->setEnabled(false);
    PlotvexaBtn->setEnabled(false);
    SerieSE->setRange(1, 1);
    setWindowTitle("Lecture de bitmap pour Plotvexa [" + QFileInfo(q(Modele.NomFichier)).fileName() + "]");
    StatusBar->setPanneau(0, "Cliquer sur les points à repérer");
    Redessine();
}

void TBitmapForm::EchelleBtnClick()
{
    if (Image.isNull()) {
        return;
    }
    EchelleDlg->FormActivate();
    if (DemandeEchelle()) {
        Modele.NbreSerie = EchelleDlg->NbreSE->value();
        SerieSE->setRange(1, Modele.NbreSerie); // brings the current series back into range
        Modele.SerieCourante = SerieSE->value();
        SerieSE->setEnabled(Modele.NbreSerie > 1);
        SerieSE->setVisible(true);
        SerieLabel->setVisible(true);
    }
    Modele.Etat = 0;
    ImagePaintBox->setCursor(Curseur(CibleCourante));
    StatusBar->setPanneau(0, partieLongue(kEnregistrer));
    StopBtn->hide();
    MesureBtn->show();
    EchelleBtn->setEnabled(true);
    Modele.IndiceDeplace = -1;
    Modele.RedresseAxes();
    if (const auto erreur = Modele.CalculEchelle()) {
        StatusBar->setPanneau(0, q(*erreur));
    }
    Redessine();
}

void TBitmapForm::EnTetes()
{
    const int c = Modele.ModeAxes == 0 ? 1 : 2;
    const int series = EchelleDlg->NbreSE->value();
    Grid->setColumnCount(series * c + 1);
    QStringList titres;
    titres << EchelleDlg->nomT->text() + "(" + EchelleDlg->UniteT->text() + ")";
    for (int j = 1; j <= series; ++j) {
        if (Modele.XPresent()) {
            titres << EchelleDlg->NomX->text() + QString::number(j) + "(" + EchelleDlg->UniteX->text() + ")";
        }
        titres << EchelleDlg->NomY->text() + QString::number(j) + "(" + EchelleDlg->UniteY->text() + ")";
    }
    Grid->setHorizontalHeaderLabels(titres);
}

void TBitmapForm::MesureBtnClick()
{
    Modele.DebutMesure();
    ImagePaintBox->setCursor(Curseur(CibleCourante));
    StatusBar->setPanneau(0, partieLongue(kEnregistrer));
    StopBtn->show();
    MesureBtn->hide();
    EchelleBtn->setEnabled(false);
    EnTetes();
    Grid->clearContents();
    Grid->setCurrentCell(0, 0);
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::StopBtnClick()
{
    Modele.Etat = 0;
    MesureBtn->setVisible(!Image.isNull());
    StopBtn->hide();
    UndoBtn->setEnabled(false);
    EchelleBtn->setEnabled(!Image.isNull());
    ImagePaintBox->unsetCursor();
    StatusBar->setPanneau(0, "Transférer vers Plotvexa");
}

void TBitmapForm::RazBtnClick()
{
    Modele.RaZ();
    SerieSE->setValue(1);
    Grid->clearContents();
    RazBtn->setEnabled(false);
    UndoBtn->setEnabled(false);
    SupprBtn->setEnabled(false);
    PlotvexaBtn->setEnabled(false);
    MesureBtn->setVisible(!Image.isNull());
    EchelleBtn->setEnabled(!Image.isNull());
    Redessine();
}

void TBitmapForm::UndoBtnClick()
{
    Modele.Defaire();
    UndoBtn->setEnabled(Modele.DefairePossible());
    Redessine();
}

void TBitmapForm::SupprBtnClick()
{
    EtatSauve = Modele.Etat;
    Modele.Etat = 2;
    ImagePaintBox->unsetCursor();
    StatutSauve = StatusBar->panneau(0).left(255);
    StatusBar->setPanneau(0, partieLongue("|Suppression du point"));
}

void TBitmapForm::SerieSEChange(int valeur)
{
    Modele.SerieCourante = valeur;
    ChoisitCouleur(CouleurPointsCB, Couleurs[static_cast<std::size_t>(valeur)]);
    MetAJourBoutons();
}

void TBitmapForm::CouleurPointsCBChange(int)
{
    if (!Image.isNull()) {
        Couleurs[static_cast<std::size_t>(Modele.SerieCourante)] = CouleurPointsCB->currentData().toInt();
        Redessine();
    }
}

void TBitmapForm::MetAJourBoutons()
{
    UndoBtn->setEnabled(Modele.Etat == 1 && Modele.DefairePossible());
    SupprBtn->setEnabled(Modele.DefairePossible());
    RazBtn->setEnabled(Modele.TransfertPossible());
    PlotvexaBtn->setEnabled(Modele.TransfertPossible());
}

void TBitmapForm::PlotvexaBtnClick()
{
    StopBtnClick();
    const TEchelleBmpDlg* d = EchelleDlg;
    TransfertPlotvexa(this, [this, d](const EnTeteTransfert& e) {
        Modele.CalculEchelle();
        return TexteBitmap(e, Modele.Table(d->nomT->text().toStdString(), d->UniteT->text().toStdString(), d->NomX->text().toStdString(),
                                  d->UniteX->text().toStdString(), d->NomY->text().toStdString(), d->UniteY->text().toStdString()));
    });
}

void TBitmapForm::RemplitTable()
{
    const char sep = plateforme::SeparateurDecimal();
    const int n1 = Modele.Nombre(1);
    if (Grid->rowCount() < n1 + 1) {
        Grid->setRowCount(n1 + 5);
    }
    auto ecrit = [&](int r, int c, const QString& texte) {
        if (c >= Grid->columnCount()) {
            return;
        }
        QTableWidgetItem* it = Grid->item(r, c);
        if (!it) {
            it = new QTableWidgetItem;
            Grid->setItem(r, c, it);
        }
        it->setText(texte);
        const int couleur = c == 0 ? 0 : Couleurs[static_cast<std::size_t>(Modele.XPresent() ? (c + 1) / 2 : c)];
        it->setForeground(c == 0 ? QColor(Qt::black) : CouleurWindows(couleur));
    };
    for (int i = 0; i < Grid->rowCount(); ++i) {
        for (int c = 0; c < Grid->columnCount(); ++c) {
            ecrit(i, c, {});
        }
    }
    for (int i = 0; i < n1; ++i) {
        ecrit(i, 0, q(FormatNombre(i * Modele.Increment, sep)));
    }
    for (int s = 1; s <= Modele.NbreSerie; ++s) {
        for (int i = 0; i < Modele.Nombre(s) && i < Grid->rowCount(); ++i) {
            const auto v = Modele.ValeursPixel(Modele.Point(s, i).x, Modele.Point(s, i).y);
            if (Modele.XPresent()) {
                ecrit(i, 2 * s - 1, q(FormatNombre(Modele.ArrondiX(*v.x), sep)));
                ecrit(i, 2 * s, q(FormatNombre(Modele.ArrondiY(v.y), sep)));
            } else {
                ecrit(i, s, q(FormatNombre(Modele.ArrondiY(v.y), sep)));
            }
        }
    }
}

void TBitmapForm::Redessine()
{
    RemplitTable();
    ImagePaintBox->update();
    // As the original's one-pixel edit box: the picture takes the keys after each repaint, so that
    // Enter records the point under the pointer even right after a click on a button.
    if (isActiveWindow()) {
        ImagePaintBox->setFocus();
    }
}

void TBitmapForm::DessineSurImage(QPainter& p) const
{
    const ModeleBitmap& m = Modele;
    const PointImage d = m.Decalage();
    auto vue = [&](const PointImage& a) {
        return QPointF(std::nearbyint(a.x * m.Zoom) + d.x, std::nearbyint(a.y * m.Zoom) + d.y);
    };
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setBrush(Qt::NoBrush);
    for (int s = 1; s <= m.NbreSerie; ++s) {
        p.setPen(QPen(CouleurWindows(Couleurs[static_cast<std::size_t>(s)]) , 1));
        for (int i = 0; i < m.Nombre(s); ++i) {
            const QPointF c = vue(m.Point(s, i));
            p.drawLine(c - QPointF(4, 0), c + QPointF(4, 0));
            p.drawLine(c - QPointF(0, 4), c + QPointF(0, 4));
            QString etiquette = QString::number(i);
            if (m.NbreSerie > 1) {
                etiquette += "(" + QString::number(s) + ")";
            }
            p.drawText(c + QPointF(4, 4 + p.fontMetrics().ascent()), etiquette.left(5));
        }
    }
    p.setPen(QPen(CouleurWindows(Couleurs[0]), 1));
    auto vecteur = [&](int debut, int fin) {
        const QPointF a = vue(m.PointsAxes[static_cast<std::size_t>(debut)]);
        const QPointF b = vue(m.PointsAxes[static_cast<std::size_t>(fin)]);
        p.drawLine(a, b);
        p.drawEllipse(a, 5.5, 5.5);
        fleche(p, a, b);
    };
    vecteur(6, 7);
    if (m.XPresent()) {
        vecteur(4, 5);
    }
    const QPointF o = vue(m.PointsAxes[3]);
    p.drawLine(o - QPointF(8, 0), o + QPointF(8, 0));
    p.drawLine(o - QPointF(0, 8), o + QPointF(0, 8));
}

void TBitmapForm::ImageMouseDown(QPoint p)
{
    if (Image.isNull()) {
        return;
    }
    switch (Modele.Etat) {
    case 0: {
        const int k = Modele.RepereProche(p.x(), p.y());
        if (k != 0) {
            Modele.Etat = k;
            ImagePaintBox->setCursor(Qt::ClosedHandCursor);
        } else {
            ImagePaintBox->setCursor(Curseur(CibleCourante));
            Modele.DebutLigne(p.x(), p.y());
            LigneActive = true;
            FinLigne = p;
        }
        break;
    }
    case 1: {
        Modele.IndiceDeplace = Modele.PointProche(p.x(), p.y());
        const bool trouve = Modele.IndiceDeplace >= 0;
        ImagePaintBox->setCursor(trouve ? Curseur(crCibleMove) : Curseur(CibleCourante));
        StatusBar->setPanneau(0, trouve ? partieLongue("|Déplacer le point") : partieLongue(kEnregistrer));
        break;
    }
    default: break;
    }
}

void TBitmapForm::ImageMouseMove(QPoint p, bool gauche)
{
    StatusBar->setPanneau(3, {});
    if (Image.isNull()) {
        return;
    }
    const char sep = plateforme::SeparateurDecimal();
    const TEchelleBmpDlg* d = EchelleDlg;
    StatusBar->setPanneau(1, q(Modele.TexteX(p.x(), p.y(), d->NomX->text().toStdString(), d->UniteX->text().toStdString(), sep)));
    StatusBar->setPanneau(2, q(Modele.TexteY(p.x(), p.y(), d->NomY->text().toStdString(), d->UniteY->text().toStdString(), sep)));
    if (Modele.Etat == 0) {
        const int k = Modele.RepereProche(p.x(), p.y());
        if (!gauche) {
            ImagePaintBox->setCursor(k ? Curseur(crCibleMove) : QCursor());
        }
        const QString x = d->NomX->text();
        const QString y = d->NomY->text();
        const QString hints[] = {"|Clic droit pour menu zoom", "", "", "Origine|Cliquer sur l'origine",
            "Début X|Cliquer sur le début de l'échelle de " + x, "Fin X|Cliquer sur la fin de l'échelle de " + x,
            "Début Y|Cliquer sur le début de l'échelle de " + y, "Fin Y|Cliquer sur la fin de l'échelle de " + y};
        StatusBar->setPanneau(0, PartieLongue(hints[k]));
        if (gauche && LigneActive) {
            FinLigne = p;
            StatusBar->setPanneau(3, q(Modele.TexteDistance(p.x(), p.y(), d->UniteX->text().toStdString(), sep)));
            ImagePaintBox->update();
        }
    } else if (Modele.Etat == 1 && !gauche) {
        const bool surPoint = Modele.PointProche(p.x(), p.y()) >= 0;
        ImagePaintBox->setCursor(surPoint ? Curseur(crCibleMove) : Curseur(CibleCourante));
        StatusBar->setPanneau(0, surPoint ? partieLongue("|Déplacer le point") : partieLongue(kEnregistrer));
    }
}

void TBitmapForm::Enregistre(QPoint p)
{
    switch (Modele.EnregistrePoint(p.x(), p.y())) {
    case ModeleBitmap::Enregistrement::FinDeMesure: StopBtnClick(); break;
    case ModeleBitmap::Enregistrement::SeriePleine:
        StatusBar->setPanneau(0, "Série pleine : 32769 points au plus, ce point n'est pas enregistré");
        break;
    default: ImagePaintBox->setCursor(Curseur(CibleCourante)); break;
    }
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::Efface(QPoint p)
{
    Modele.EffacePoint(p.x(), p.y());
    Modele.Etat = EtatSauve;
    StatusBar->setPanneau(0, StatutSauve);
    MetAJourBoutons();
    Redessine();
}

void TBitmapForm::ImageMouseUp(QPoint p, bool gauche)
{
    if (Image.isNull() || !gauche) {
        return;
    }
    switch (Modele.Etat) {
    case 0:
        LigneActive = false;
        ImagePaintBox->unsetCursor();
        ImagePaintBox->update();
        break;
    case 1: Enregistre(p); break;
    case 2: Efface(p); break;
    default:
        if (const auto erreur = Modele.FinDeplacementRepere(Modele.Etat, p.x(), p.y(), RectDest())) {
            StatusBar->setPanneau(0, q(*erreur));
        }
        Modele.Etat = 0;
        ImagePaintBox->unsetCursor();
        Redessine();
        break;
    }
}

bool TBitmapForm::EditBidonKeyDown(QKeyEvent* k)
{
    QPoint p = QCursor::pos();
    const bool maj = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        // A button reached with Tab keeps its key: Space presses it rather than recording a point.
        if (qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
            return false;
        }
        const QPoint local = ImagePaintBox->mapFromGlobal(p);
        if (Modele.Etat == 1) {
            Enregistre(local);
            return true;
        }
        if (Modele.Etat == 2) {
            Efface(local);
            return true;
        }
        return false;
    }
    case Qt::Key_Left:
    case Qt::Key_4: p.rx() -= 1; break;
    case Qt::Key_Right:
    case Qt::Key_6: p.rx() += 1; break;
    case Qt::Key_Up:
    case Qt::Key_8: p.ry() -= 1; break;
    case Qt::Key_Down:
    case Qt::Key_2: p.ry() += 1; break;
    case Qt::Key_PageUp: maj ? p.rx() -= 10 : p.ry() -= 10; break;
    case Qt::Key_PageDown: maj ? p.rx() += 10 : p.ry() += 10; break;
    case Qt::Key_Delete: break;
    default: return false;
    }
    QCursor::setPos(p);
    return true;
}

void TBitmapForm::ImagePaintBoxPaint(QPainter& p) const
{
    p.fillRect(ImagePaintBox->rect(), ImagePaintBox->palette().window());
    if (Image.isNull()) {
        return;
    }
    const RectangleVue& s = Modele.RectSource;
    p.drawImage(QPoint(0, 0), Image, QRect(s.Left, s.Top, ImagePaintBox->width(), ImagePaintBox->height()));
    DessineSurImage(p);
    if (LigneActive) {
        const PointImage a = Modele.PointsAxes[0];
        p.setPen(QPen(Qt::white, 1));
        p.drawLine(QPointF(a.x * Modele.Zoom, a.y * Modele.Zoom), FinLigne);
    }
}

} // namespace movanu::gui
