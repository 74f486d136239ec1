/*
 * Converts between the packed colour integers and QColor, and fills combo boxes whose item data is
 * that same integer, so a box's choice needs no conversion to be compared or stored.
 * RemplitCouleurs lays down the fixed list; ChoisitCouleur then selects by data and lengthens the
 * list when it must.
 */
#include "common/BoiteCouleurs.h"

#include <QComboBox>
#include <QIcon>
#include <QPixmap>
#include <utility>

namespace movanu::gui {

QColor CouleurWindows(int c)
{
    // Red is the low byte: 0x0000FF gives (255, 0, 0). Bits above the 24th are dropped.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

int VersCouleurWindows(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

void RemplitCouleurs(QComboBox* c)
{
    const std::pair<int, const char*> couleurs[] = {{0x000000, "Noir"}, {0x0000FF, "Rouge"}, {0x00FF00, "Citron vert"},
        {0xFF0000, "Bleu"}, {0x00FFFF, "Jaune"}, {0xFF00FF, "Fuchsia"}, {0xFFFF00, "Aqua"}, {0xFFFFFF, "Blanc"},
        {0x008000, "Vert"}, {0x000080, "Marron"}, {0x800080, "Pourpre"}, {0x808080, "Gris"}};
    for (const auto& [couleur, nom] : couleurs) {
        QPixmap pastille(14, 10);
        pastille.fill(CouleurWindows(couleur));
        c->addItem(QIcon(pastille), nom, couleur);
    }
}

void ChoisitCouleur(QComboBox* c, int couleur)
{
    // Asking twice for the same unlisted colour finds the "Autre" added the first time.
    int i = c->findData(couleur);
    if (i < 0) {
        QPixmap pastille(14, 10);
        pastille.fill(CouleurWindows(couleur));
        c->addItem(QIcon(pastille), "Autre", couleur);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

} // namespace movanu::gui
