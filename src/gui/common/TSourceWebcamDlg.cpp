/*
 * Lets the user pick a webcam or a film and, for a webcam, a picture size. Each list row carries
 * its path as item data, and an empty path marks the row that asks for a film. A change of row
 * refills the size box through SourceChoisie. OKBtnClick then copies path and size into the
 * members the caller reads, so these hold a choice only once the dialog is accepted.
 */
#include "common/TSourceWebcamDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Hint.h"
#include "common/OuvreWebcam.h"
#include "common/TexteTraduit.h"

namespace movanu::gui {

namespace {
constexpr int kChemin = Qt::UserRole; // an item's device or film; empty for "Une vidéo…"
}

TSourceWebcamDlg::TSourceWebcamDlg(
    const std::vector<plateforme::WebcamTrouvee>& webcams, const QString& retenue, QSize tailleRetenue, QWidget* parent)
    : QDialog(parent)
    , retenue_(retenue)
    , tailleRetenue_(tailleRetenue)
{
    setObjectName("TSourceWebcamDlg");
    setWindowTitle(TexteTraduit("Source de la webcam"));
    // Both functions are members that can be replaced after construction. TaillesDe must be set
    // before the SourceChoisie call that ends this constructor.
    ChoixVideo = [this] { return ChoisitVideoWebcam(this, TexteTraduit("Une vidéo à lire comme une webcam"), retenue_); };
    TaillesDe = [](const QString& chemin) { return plateforme::CameraV4l2(chemin).Tailles(); };
    auto* l = new QVBoxLayout(this);
    SourcesLB = new QListWidget(this);
    SourcesLB->setObjectName("SourcesLB");
    PoseHint(SourcesLB, "|Webcam ou vidéo lue comme une webcam");
    const auto ajoute = [this](const QString& texte, const QString& chemin) {
        auto* it = new QListWidgetItem(texte, SourcesLB);
        it->setData(kChemin, chemin);
        // The empty test matters when nothing is remembered: the "Une vidéo…" row, whose path is
        // empty too, would otherwise match and be selected instead of the first webcam.
        if (!chemin.isEmpty() && chemin == retenue_) {
            SourcesLB->setCurrentItem(it);
        }
    };
    for (const plateforme::WebcamTrouvee& w : webcams) {
        ajoute(QString("%1 (%2)").arg(w.nom, w.chemin), w.chemin);
    }
    // A remembered film gets its row only while the file exists. A device path is not a regular
    // file, so a webcam is not listed a second time here.
    if (QFileInfo(retenue).isFile()) {
        ajoute(TexteTraduit("Vidéo : %1").arg(QFileInfo(retenue).fileName()), retenue);
    }
    ajoute(TexteTraduit("Une vidéo…"), {});
    // Nothing matched the remembered source: take the first row, which is "Une vidéo…" when there
    // is neither webcam nor film.
    if (!SourcesLB->currentItem()) {
        SourcesLB->setCurrentRow(0);
    }
    l->addWidget(new QLabel(TexteTraduit("Source des images :"), this));
    l->addWidget(SourcesLB);
    auto* f = new QFormLayout;
    TailleCB = new QComboBox(this);
    TailleCB->setObjectName("TailleCB");
    f->addRow(new QLabel(TexteTraduit("Taille de l'image"), this), TailleCB);
    l->addLayout(f);
    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton("OK", QDialogButtonBox::AcceptRole);
    boutons->addButton("Annuler", QDialogButtonBox::RejectRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &TSourceWebcamDlg::OKBtnClick);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(boutons);
    // Connected once the list is filled and the size box exists, so the selections made above do
    // not trigger it; the direct call below fills the sizes for the initial row.
    connect(SourcesLB, &QListWidget::currentRowChanged, this, &TSourceWebcamDlg::SourceChoisie);
    connect(SourcesLB, &QListWidget::itemActivated, this, &TSourceWebcamDlg::OKBtnClick);
    SourceChoisie();
}

void TSourceWebcamDlg::SourceChoisie()
{
    // A webcam offers its sizes; a film has its own.
    TailleCB->clear();
    const QListWidgetItem* it = SourcesLB->currentItem();
    const QString chemin = it ? it->data(kChemin).toString() : QString();
    // Any path that is not a regular file is treated as a webcam.
    const bool webcam = !chemin.isEmpty() && !QFileInfo(chemin).isFile();
    if (webcam) {
        for (const QSize& t : TaillesDe(chemin)) {
            TailleCB->addItem(QString("%1 × %2").arg(t.width()).arg(t.height()), t);
        }
        // Wants the remembered size, else 640 × 480, else the last one offered. With 320 × 240 and
        // 1280 × 720 and nothing remembered, the search gives -1 and row 2 - 1 = 1 is taken.
        const int i = TailleCB->findData(tailleRetenue_.isValid() ? tailleRetenue_ : QSize(640, 480));
        TailleCB->setCurrentIndex(i >= 0 ? i : TailleCB->count() - 1);
    }
    // This entry carries no data, so OKBtnClick reads an invalid size from it, which stands for
    // the source's own size.
    if (TailleCB->count() == 0) {
        TailleCB->addItem(webcam ? TexteTraduit("celle de la webcam") : TexteTraduit("celle de la vidéo"));
    }
    TailleCB->setEnabled(webcam && TailleCB->count() > 1);
}

void TSourceWebcamDlg::OKBtnClick()
{
    const QListWidgetItem* it = SourcesLB->currentItem();
    if (!it) {
        return;
    }
    QString chemin = it->data(kChemin).toString();
    if (chemin.isEmpty()) {
        // The film is asked for only on OK, so moving through the list opens no file dialog.
        chemin = ChoixVideo();
        if (chemin.isEmpty()) {
            return; // no film chosen: the dialog stays
        }
    }
    source_ = chemin;
    taille_ = TailleCB->currentData().toSize();
    accept();
}

} // namespace movanu::gui
