// The pictures of the line styles ("Plein", "Tirets", ...) and of the seven point shapes.
#pragma once

#include <QComboBox>
#include <QPixmap>

namespace orvanel {

inline constexpr int kStylesLigne = 5;
inline constexpr int kStylesPoint = 7;

QPixmap DessinLigne(int style);
QPixmap DessinPoint(int style);

// A combo showing the pictures, one item per style.
void RemplitStylesLigne(QComboBox* combo, bool avecNoms);
void RemplitStylesPoint(QComboBox* combo);

} // namespace orvanel
