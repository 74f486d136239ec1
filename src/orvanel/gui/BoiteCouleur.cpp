/*
 * Offers sixteen named colours, a final entry that opens a colour dialog, and extra items made on
 * demand for other colours. Each item carries its Couleur as data, which couleur() reads back and
 * setCouleur searches for. The dynamic property "precedente" remembers the last settled colour, so
 * that cancelling the dialog can return to it.
 */
#include "orvanel/gui/BoiteCouleur.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace orvanel {

// Red is the low byte: 16711680 gives (0, 0, 255), pure blue. Bits above the third byte are
// ignored.
QColor VersQColor(Couleur c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Couleur DepuisQColor(const QColor& c)
{
    return Rvb(c.red(), c.green(), c.blue());
}

namespace {
constexpr int kAutre = -1; // data of the "Autre couleur..." item
}

BoiteCouleur::BoiteCouleur(QWidget* parent)
    : QComboBox(parent)
{
    const std::pair<Couleur, const char*> standard[] = {
        {Rvb(0, 0, 0), "Noir"},
        {Rvb(128, 0, 0), "Marron"},
        {Rvb(0, 128, 0), "Vert"},
        {Rvb(128, 128, 0), "Olive"},
        {Rvb(0, 0, 128), "Bleu marine"},
        {Rvb(128, 0, 128), "Pourpre"},
        {Rvb(0, 128, 128), "Sarcelle"},
        {Rvb(128, 128, 128), "Gris"},
        {Rvb(192, 192, 192), "Argent"},
        {Rvb(255, 0, 0), "Rouge"},
        {Rvb(0, 255, 0), "Citron vert"},
        {Rvb(255, 255, 0), "Jaune"},
        {Rvb(0, 0, 255), "Bleu"},
        {Rvb(255, 0, 255), "Fuchsia"},
        {Rvb(0, 255, 255), "Aqua"},
        {Rvb(255, 255, 255), "Blanc"},
    };
    for (const auto& [c, nom] : standard) {
        ajoute(c, nom);
    }
    addItem("Autre couleur...", kAutre);
    // `activated` fires only for a user's choice, so setCouleur can load a value without emitting
    // couleurChoisie.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (itemData(index).toInt() == kAutre) {
            const QColor choisie = QColorDialog::getColor(VersQColor(property("precedente").toInt()), this);
            if (!choisie.isValid()) {
                // Cancelling leaves the box on the dialog entry, so the earlier colour is selected
                // again and no signal goes out.
                setCouleur(property("precedente").toInt());
                return;
            }
            setCouleur(DepuisQColor(choisie));
        }
        setProperty("precedente", couleur());
        emit couleurChoisie(couleur());
    });
}

int BoiteCouleur::ajoute(Couleur c, const QString& nom)
{
    QPixmap pastille(16, 12);
    pastille.fill(VersQColor(c));
    QPainter p(&pastille);
    p.drawRect(0, 0, 15, 11);
    // New items go just before the dialog entry to keep it last. While the constructor is adding
    // the standard colours that entry does not exist yet, and items are appended.
    const int index = count() > 0 && itemData(count() - 1).toInt() == kAutre ? count() - 1 : count();
    insertItem(index, QIcon(pastille), nom, c);
    return index;
}

Couleur BoiteCouleur::couleur() const
{
    return currentData().toInt();
}

void BoiteCouleur::setCouleur(Couleur c)
{
    int index = findData(c);
    // A colour of -1 would match the dialog entry's own data, so it gets a separate item. Other
    // unknown colours are added once and found by later calls.
    if (index < 0 || c == kAutre) {
        const QColor q = VersQColor(c);
        index = ajoute(c, QString("Personnalisée (%1, %2, %3)").arg(q.red()).arg(q.green()).arg(q.blue()));
    }
    setCurrentIndex(index);
    setProperty("precedente", c);
}

} // namespace orvanel
