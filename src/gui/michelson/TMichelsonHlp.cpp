/*
 * Builds the help dialog: one wrapped label with the instructions, above an OK button that closes
 * it.
 */
#include "michelson/TMichelsonHlp.h"
#include "common/TexteTraduit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace movanu::gui {

// The parent owns the dialog. TMichelsonForm::HelpBtnClick() looks for it among its children
// before making one, so it is built once and shown again afterwards.
TMichelsonHlp::TMichelsonHlp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("TMichelsonHlp");
    setWindowTitle(TexteTraduit("Aide Michelson"));
    auto* l = new QVBoxLayout(this);
    auto* texte = new QLabel(
        "On mesure l'intensité lumineuse en un point de l'image (centre des anneaux de la lampe spectrale) et, "
        "si on le souhaite, en un second point sur la trace d'un faisceau laser de référence.\n\n"
        "Retirer l'objectif de la webcam : l'image se forme directement sur le capteur.\n\n"
        "Dans « Réglages », laisser d'abord la caméra se régler en sensibilité automatique, puis passer en "
        "réglage manuel. Avec une lampe alimentée par le secteur, choisir une exposition de 1/50 s et ajuster "
        "le gain.\n\n"
        "Placer à la souris le point de mesure noir (et le point rouge du laser) sur l'image fixe.",
        this);
    texte->setWordWrap(true);
    // A wrapped label has no natural width of its own; this minimum keeps the text from being laid
    // out as a narrow, tall column.
    texte->setMinimumWidth(420);
    l->addWidget(texte);
    auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    l->addWidget(boutons);
}

} // namespace movanu::gui
