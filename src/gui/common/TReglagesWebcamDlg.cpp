/*
 * Builds one row per control the camera reports, choosing the widget by the control's kind, and
 * sends each change to the camera at once. The camera is held by pointer, so it must outlive the
 * dialog. The source button opens a second dialog; its accepted choice is remembered, flagged in
 * SourceChangee and closes this one, leaving the caller to reconnect.
 */
#include "common/TReglagesWebcamDlg.h"
#include "common/TexteTraduit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "common/OuvreWebcam.h"
#include "common/TSourceWebcamDlg.h"
#include "platform/camera/Camera.h"

namespace movanu::gui {

TReglagesWebcamDlg::TReglagesWebcamDlg(plateforme::Camera& camera, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TReglagesWebcamDlg");
    setWindowTitle(TexteTraduit("Réglages de la webcam"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    l->addLayout(f);
    const auto controles = camera.Controles();
    if (controles.empty()) {
        l->addWidget(new QLabel("Cette caméra n'a pas de réglages.", this));
    }
    for (const plateforme::ControleCamera& c : controles) {
        // Copied for the handlers, which run long after the loop variable and the list are gone.
        const std::uint32_t id = c.id;
        plateforme::Camera* cam = &camera;
        switch (c.genre) {
        case plateforme::ControleCamera::Genre::Booleen: {
            auto* b = new QCheckBox(this);
            // In all three kinds the present value is set before the signal is connected, so
            // merely opening the dialog sends nothing to the camera.
            b->setChecked(c.valeur != 0);
            connect(b, &QCheckBox::toggled, this, [cam, id](bool oui) { cam->RegleControle(id, oui ? 1 : 0); });
            f->addRow(c.nom, b);
            break;
        }
        case plateforme::ControleCamera::Genre::Menu: {
            auto* m = new QComboBox(this);
            m->addItems(c.choix);
            // Rows count from 0 but the camera's values from the minimum. With minimum 1 and value
            // 3, row 2 is selected; picking row 0 sends back 0 + 1 = 1.
            m->setCurrentIndex(c.valeur - c.minimum);
            const int minimum = c.minimum;
            connect(m, &QComboBox::currentIndexChanged, this, [cam, id, minimum](int i) { cam->RegleControle(id, i + minimum); });
            f->addRow(c.nom, m);
            break;
        }
        case plateforme::ControleCamera::Genre::Entier: {
            auto* s = new QSlider(Qt::Horizontal, this);
            s->setRange(c.minimum, c.maximum);
            s->setSingleStep(c.pas);
            s->setValue(c.valeur);
            s->setMinimumWidth(220);
            auto* valeur = new QLabel(QString::number(c.valeur), this);
            // Fires throughout a drag, so the picture follows the slider; the label shows the
            // number sent.
            connect(s, &QSlider::valueChanged, this, [cam, id, valeur](int v) {
                valeur->setText(QString::number(v));
                cam->RegleControle(id, v);
            });
            auto* ligne = new QHBoxLayout;
            ligne->addWidget(s, 1);
            ligne->addWidget(valeur);
            f->addRow(c.nom, ligne);
            break;
        }
        }
    }
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* source = boutons->addButton(TexteTraduit("Source…"), QDialogButtonBox::ActionRole);
    source->setObjectName("SourceBtn");
    source->setToolTip(TexteTraduit("Choisir une autre webcam, une autre taille d'image ou une vidéo"));
    connect(source, &QPushButton::clicked, this, [this] {
        TSourceWebcamDlg d(plateforme::Webcams(), SourceWebcamRetenue(), TailleWebcamRetenue(), this);
        // Cancelling the inner dialog leaves this one open and the remembered source unchanged.
        if (d.exec() == QDialog::Accepted) {
            // The choice is stored before the flag is set and the dialog closes, so the caller can
            // already read the new source from the settings.
            RetientSourceWebcam(d.Source(), d.Taille());
            SourceChangee = true;
            accept();
        }
    });
    // The Close button has the reject role, so its signal is rejected; it ends in accept because
    // the changes are already applied. SourceChangee, not the dialog's result, tells whether to
    // reconnect.
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    l->addWidget(boutons);
}

} // namespace movanu::gui
