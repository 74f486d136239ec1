/*
 * Filters events for the whole application, so a key reaches the window's handler before the
 * focused child. A true result from the handler stops the key there; false lets it continue to the
 * child.
 */
#include "common/ApercuTouches.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace movanu::gui {

ApercuTouches::ApercuTouches(QWidget* fenetre, std::function<bool(QKeyEvent*)> gestionnaire, std::function<bool(QWidget*)> exclu)
    : QObject(fenetre)
    , fenetre_(fenetre)
    , gestionnaire_(std::move(gestionnaire))
    , exclu_(std::move(exclu))
{
    QCoreApplication::instance()->installEventFilter(this);
}

ApercuTouches::~ApercuTouches()
{
    // The application object may already be gone when the window is destroyed.
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool ApercuTouches::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(objet);
        // Keys typed in other top-level windows pass through untouched. An empty exclu_ is tested
        // first because calling it would throw.
        if (w && w->window() == fenetre_ && !(exclu_ && exclu_(w))) {
            return gestionnaire_(static_cast<QKeyEvent*>(evenement));
        }
    }
    return false;
}

} // namespace movanu::gui
