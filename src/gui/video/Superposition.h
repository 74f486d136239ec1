// What is drawn over a video frame: axes, moving-origin axes, scale, crosses and labels.
#pragma once

#include <QColor>
#include <array>

#include "common/BoiteCouleurs.h"

class QPainter;

namespace movanu {
class ModeleVideo;
}

namespace movanu::gui {

struct OptionsSuperposition {
    bool traceAxes = true;
    bool tracePoints = true;
    QColor couleurAxes = Qt::black;
    std::array<QColor, 6> couleurs{}; // 0 = moving origin, 1..5 = mobiles
};


// Draws on a surface of `largeur` x `hauteur` pixels where one frame pixel spans (ex, ey).
void DessineSuperposition(
    QPainter& p, const ModeleVideo& m, const OptionsSuperposition& o, double ex, double ey, int largeur, int hauteur);

} // namespace movanu::gui
