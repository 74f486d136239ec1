/*
 * Makes callbacks that show a warning or ask a yes/no question. The window is captured as a bare
 * pointer, so it must outlive the callback.
 */
#include "common/Dialogues.h"

#include <QApplication>
#include <QMessageBox>

namespace movanu::gui {

namespace {
QString titre(QWidget* fenetre, bool titreFenetre)
{
    // Worked out at each call; without a window it is "Movanu" whatever the flag.
    return titreFenetre && fenetre ? fenetre->windowTitle() : QStringLiteral("Movanu");
}
} // namespace

std::function<void(const QString&)> BoiteMessage(QWidget* fenetre, bool titreFenetre)
{
    return [fenetre, titreFenetre](const QString& m) {
        // No window: the box goes over whichever is active.
        QWidget* parent = fenetre ? fenetre : QApplication::activeWindow();
        QMessageBox::warning(parent, titre(fenetre, titreFenetre), m);
    };
}

std::function<bool(const QString&)> BoiteQuestion(QWidget* fenetre, bool titreFenetre)
{
    return [fenetre, titreFenetre](const QString& m) {
        // Closing the box without answering counts as no.
        return QMessageBox::question(fenetre, titre(fenetre, titreFenetre), m) == QMessageBox::Yes;
    };
}

} // namespace movanu::gui
