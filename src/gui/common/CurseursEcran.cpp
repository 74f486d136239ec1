/*
 * Turns the cursor drawings into QCursor objects kept by number in one map, and hands out copies.
 * ChargeCurseurs must run before Curseur, since a number not yet in the map yields the arrow.
 */
#include "common/CurseursEcran.h"

#include <QBitmap>
#include <QImage>
#include <QMap>

#include "common/Curseurs.h"

namespace movanu::gui {

namespace {

QMap<int, QCursor>& liste()
{
    static QMap<int, QCursor> curseurs;
    return curseurs;
}

QCursor construit(const DessinCurseur& dessin)
{
    // Qt's convention: bitmap 1 + mask 1 black, 0 + 1 white, 0 + 0 clear; 1 + 0 would invert on
    // Windows only (X11 shows it clear), so inverted pixels are redrawn first.
    const DessinCurseur d = SansInversion(dessin);
    QImage bitmap(kTailleCurseur, kTailleCurseur, QImage::Format_Mono);
    QImage masque(kTailleCurseur, kTailleCurseur, QImage::Format_Mono);
    // Starting from 0 + 0, the clear pair, transparent pixels need no write below.
    bitmap.fill(0);
    masque.fill(0);
    for (int y = 0; y < kTailleCurseur; ++y) {
        for (int x = 0; x < kTailleCurseur; ++x) {
            switch (d.at(x, y)) {
            case PixelCurseur::Noir:
                bitmap.setPixel(x, y, 1);
                masque.setPixel(x, y, 1);
                break;
            case PixelCurseur::Blanc: masque.setPixel(x, y, 1); break;
            case PixelCurseur::Inverse:
            case PixelCurseur::Transparent: break;
            }
        }
    }
    return QCursor(QBitmap::fromImage(bitmap), QBitmap::fromImage(masque), d.pointChaudX, d.pointChaudY);
}

} // namespace

void ChargeCurseurs()
{
    for (const auto& d : DessinsCurseurs()) {
        // Inserting replaces an entry of the same number, so a second run rebuilds the list
        // without duplicates.
        liste().insert(d.numero, construit(d));
    }
}

QCursor Curseur(int numero)
{
    // Qt's own cross is used here, so this number works even before the map is filled.
    if (numero == crCross) {
        return QCursor(Qt::CrossCursor);
    }
    return liste().value(numero, QCursor(Qt::ArrowCursor));
}

} // namespace movanu::gui
