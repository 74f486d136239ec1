/*
 * Shows a chronophotography picture in a window that stays on top. Fenetre supplies the shared
 * window, Charge reads a picture into image_ and asks for a repaint, and paintEvent fits it to the
 * current size.
 */
#include "video/TChronoForm.h"
#include "common/TexteTraduit.h"

#include <QPainter>
#include <QPointer>

namespace movanu::gui {

TChronoForm::TChronoForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName("TChronoForm");
    setWindowTitle(TexteTraduit("Chronophotographie à partir de AVI"));
    resize(650, 514);
}

bool TChronoForm::Charge(const QString& fichier)
{
    // Loaded into a local first, so that a file that cannot be read leaves the previous picture on
    // display.
    QImage i(fichier);
    if (i.isNull()) {
        return false;
    }
    image_ = std::move(i);
    update();
    return true;
}

TChronoForm* TChronoForm::Fenetre(QWidget* proche)
{
    // QPointer turns null when the owner deletes the window, so the next call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<TChronoForm> fenetre;
    if (!fenetre) {
        // Owned by the launcher when there is one, so that it lives as long as the program.
        QWidget* proprietaire = proche ? (proche->parentWidget() ? proche->parentWidget() : proche) : nullptr;
        fenetre = new TChronoForm(proprietaire);
        if (proprietaire) {
            fenetre->move(proprietaire->geometry().center() - fenetre->rect().center());
        }
    }
    return fenetre;
}

void TChronoForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (image_.isNull()) {
        return;
    }
    // An 800 x 400 picture in a 650 x 514 window becomes 650 x 325, with its top at (514 - 325) /
    // 2 = 94.
    const QSize taille = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect cible(QPoint((width() - taille.width()) / 2, (height() - taille.height()) / 2), taille);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(cible, image_);
}

} // namespace movanu::gui
