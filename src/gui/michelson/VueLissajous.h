// The two points' signals against each other beside the picture, while the points are placed and
// during the run: a circle when they are a quarter of a fringe apart and the contrast good, a
// line when they are on one phase; with the ellipse fitted and the phase difference.
#pragma once

#include <QWidget>
#include <vector>

#include "michelson/ModeleMichelson.h"

namespace movanu::gui {

class VueLissajous : public QWidget {
    Q_OBJECT
public:
    explicit VueLissajous(QWidget* parent);

    // The latest levels of the two points (the oldest first).
    void montre(const std::vector<double>& na, const std::vector<double>& laser);
    const FigureLissajous& figure() const { return figure_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    FigureLissajous figure_;
};

} // namespace movanu::gui
