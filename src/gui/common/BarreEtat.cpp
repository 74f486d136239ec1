/*
 * A status bar made of sunken panels addressed by index, with a simple text that can cover them
 * temporarily. The panels keep their contents meanwhile and reappear when that text is emptied.
 */
#include "common/BarreEtat.h"

#include <QLabel>

namespace movanu::gui {

BarreEtat::BarreEtat(const QVector<int>& largeurs, QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < largeurs.size(); ++i) {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        const bool dernier = i == largeurs.size() - 1;
        if (!dernier) {
            l->setFixedWidth(largeurs[i]);
        } else {
            l->setMinimumWidth(largeurs[i]);
        }
        // The last panel takes the stretch, and has a minimum rather than a fixed width, so it
        // absorbs the remaining space.
        addWidget(l, dernier ? 1 : 0);
        panneaux_.push_back(l);
    }
}

void BarreEtat::setPanneau(int indice, const QString& texte)
{
    if (indice >= 0 && indice < panneaux_.size()) {
        panneaux_[indice]->setText(texte);
    }
}

QString BarreEtat::panneau(int indice) const
{
    // An index out of range reads as an empty string, just as setPanneau ignores it.
    return indice >= 0 && indice < panneaux_.size() ? panneaux_[indice]->text() : QString();
}

void BarreEtat::setTexteSimple(const QString& texte)
{
    simple_ = texte;
    if (texte.isEmpty()) {
        clearMessage();
    } else {
        // With no timeout given, the message stays until it is replaced or cleared.
        showMessage(texte);
    }
}

} // namespace movanu::gui
