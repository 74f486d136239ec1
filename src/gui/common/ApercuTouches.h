// Key preview: a window sees every key pressed in it first, whatever child holds the focus (a
// button clicked last would otherwise take the arrow keys), except in the text fields it names.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace movanu::gui {

class ApercuTouches : public QObject {
public:
    // `gestionnaire` returns true when it used the key; `exclu` names the widgets that keep theirs.
    ApercuTouches(QWidget* fenetre, std::function<bool(QKeyEvent*)> gestionnaire, std::function<bool(QWidget*)> exclu = {});
    ~ApercuTouches() override;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    QWidget* fenetre_;
    std::function<bool(QKeyEvent*)> gestionnaire_;
    std::function<bool(QWidget*)> exclu_;
};

} // namespace movanu::gui
