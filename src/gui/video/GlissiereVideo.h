// A position slider over a long film that follows the hand: while the handle moves, only the latest
// position is shown, a few times a second (requests in between are dropped, so seeks never pile
// up); on release, the handle's exact position is shown at once, and later steps start there.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

class QSlider;
class QTimer;

namespace movanu::gui {

class GlissiereVideo : public QObject {
    Q_OBJECT
public:
    // `montre`: shows the film at a slider value (and makes it the current position).
    GlissiereVideo(QSlider* glissiere, std::function<void(int)> montre, QObject* parent = nullptr);

private:
    void echeance();

    QSlider* glissiere_;
    std::function<void(int)> montre_;
    QTimer* minuterie_;
    std::optional<int> enAttente_; // the latest position asked while dragging, not yet shown
};

} // namespace movanu::gui
