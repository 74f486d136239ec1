/*
 * Lets the user pick a scanner, a mode and a resolution. The constructor lists the devices once;
 * AppareilChange then asks the selected one for its choices and preselects the wished values where
 * they are offered. After acceptance the caller reads Appareil() and Options(), which take their
 * answers from the boxes.
 */
#include "image/TSourceScanDlg.h"
#include "common/TexteTraduit.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace movanu::gui {

TSourceScanDlg::TSourceScanDlg(const plateforme::OptionsScan& actuelles, const std::string& appareil, QWidget* parent)
    : QDialog(parent)
    , Voulues(actuelles)
{
    setObjectName("TSourceScanDlg");
    setWindowTitle(TexteTraduit("Choix du scanner"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    AppareilCB = new QComboBox(this);
    ModeCB = new QComboBox(this);
    ResolutionCB = new QComboBox(this);
    f->addRow("Scanner", AppareilCB);
    f->addRow("Mode", ModeCB);
    f->addRow("Résolution (ppp)", ResolutionCB);
    l->addLayout(f);
    Message = new QLabel(this);
    Message->setWordWrap(true);
    l->addWidget(Message);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    l->addWidget(boutons);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string erreur;
    Appareils = plateforme::Scanner::Appareils(&erreur);
    QApplication::restoreOverrideCursor();
    for (const auto& a : Appareils) {
        // The item's data holds the bare name, which is what Appareil() returns and findData looks
        // for; the description is only shown.
        AppareilCB->addItem(QString::fromStdString(a.nom + " — " + a.description), QString::fromStdString(a.nom));
    }
    boutons->button(QDialogButtonBox::Ok)->setEnabled(!Appareils.empty());
    // Without a device AppareilChange is not connected and OK stays disabled, so the dialog can
    // only be left by cancelling.
    if (Appareils.empty()) {
        Message->setText(QString::fromStdString(erreur));
        ModeCB->setEnabled(false);
        ResolutionCB->setEnabled(false);
        return;
    }
    connect(AppareilCB, &QComboBox::currentIndexChanged, this, &TSourceScanDlg::AppareilChange);
    const int i = AppareilCB->findData(QString::fromStdString(appareil));
    // The first addItem already selected entry 0, so choosing 0 again emits nothing, and the
    // direct call below fills the other boxes. A device no longer listed gives -1 and falls back
    // to 0.
    AppareilCB->setCurrentIndex(i >= 0 ? i : 0);
    AppareilChange(AppareilCB->currentIndex());
}

void TSourceScanDlg::AppareilChange(int index)
{
    ModeCB->clear();
    ResolutionCB->clear();
    if (index < 0) {
        return;
    }
    plateforme::ChoixScan choix;
    std::string erreur;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = plateforme::Scanner::Choix(Appareil(), choix, &erreur);
    QApplication::restoreOverrideCursor();
    Message->setText(ok ? QString() : QString::fromStdString(erreur));
    for (const auto& m : choix.modes) {
        ModeCB->addItem(QString::fromStdString(m));
    }
    for (const int r : choix.resolutions) {
        ResolutionCB->addItem(QString::number(r), r);
    }
    const QString mode = QString::fromStdString(Voulues.mode.empty() ? choix.mode : Voulues.mode);
    ModeCB->setCurrentIndex(std::max(0, ModeCB->findText(mode)));
    // Zero means no preference. With 600 wished, 75, 150 and 300 offered and 150 as default,
    // findData(600) gives -1 and 150 is chosen; were the default missing too, the first entry, 75,
    // would be.
    const int resolution = Voulues.resolution > 0 ? Voulues.resolution : choix.resolution;
    const int r = ResolutionCB->findData(resolution);
    ResolutionCB->setCurrentIndex(r >= 0 ? r : std::max(0, ResolutionCB->findData(choix.resolution)));
}

std::string TSourceScanDlg::Appareil() const
{
    return AppareilCB->currentData().toString().toStdString();
}

// Empty boxes give an empty mode and a resolution of 0, the very values AppareilChange takes as no
// preference.
plateforme::OptionsScan TSourceScanDlg::Options() const
{
    plateforme::OptionsScan o;
    o.mode = ModeCB->currentText().toStdString();
    o.resolution = ResolutionCB->currentData().toInt();
    return o;
}

} // namespace movanu::gui
