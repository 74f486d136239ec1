// The standard colours of the pointing windows, as the settings store them (red + 256 green +
// 65536 blue) and as the colour boxes list them with their French names.
#pragma once

#include <QColor>

class QComboBox;

namespace movanu::gui {

QColor CouleurWindows(int c);
int VersCouleurWindows(const QColor& c);

// The twelve standard colours, each with its swatch; the item data is the stored colour.
void RemplitCouleurs(QComboBox* c);
// Selects a stored colour, adding it as "Autre" when it is not a standard one.
void ChoisitCouleur(QComboBox* c, int couleur);

} // namespace movanu::gui
