// The pitch against time of the sound window's selection, drawn under its waveform: the voiced
// frames joined, a gap where the sound has no clear pitch, the frequency range on the left.
#pragma once

#include <QWidget>
#include <vector>

#include "sound/Hauteur.h"

namespace movanu::gui {

class TraceHauteur : public QWidget {
    Q_OBJECT
public:
    explicit TraceHauteur(QWidget* parent);

    // The points and the time span they stand in (the selection's ends, in seconds).
    void montre(std::vector<PointHauteur> points, double debut, double fin);
    const std::vector<PointHauteur>& points() const { return points_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<PointHauteur> points_;
    double debut_ = 0;
    double fin_ = 1;
};

} // namespace movanu::gui
