/*
 * Uses a spin box as an index into the table Grossissement::Gamme(), with the text of each entry
 * shown in place of the number. A magnification goes in through indice, which finds its nearest
 * entry, and comes out by looking the value up again. montre and choisit differ only in whether
 * the change is signalled.
 */
#include "video/BoiteGrossissement.h"

#include <QSignalBlocker>

namespace movanu::gui {

BoiteGrossissement::BoiteGrossissement(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(0, Grossissement::kNombre - 1);
    setValue(indice(Grossissement()));
}

// Compares factors, and strictly: at equal distance the earlier entry wins.
int BoiteGrossissement::indice(const Grossissement& g)
{
    const auto gamme = Grossissement::Gamme();
    int meilleur = 0;
    for (int i = 0; i < Grossissement::kNombre; ++i) {
        const double f = gamme[static_cast<std::size_t>(i)].facteur();
        if (std::abs(f - g.facteur()) < std::abs(gamme[static_cast<std::size_t>(meilleur)].facteur() - g.facteur())) {
            meilleur = i;
        }
    }
    return meilleur;
}

Grossissement BoiteGrossissement::grossissement() const
{
    return Grossissement::Gamme()[static_cast<std::size_t>(std::clamp(value(), 0, Grossissement::kNombre - 1))];
}

void BoiteGrossissement::montre(const Grossissement& g)
{
    const QSignalBlocker bloque(this);
    setValue(indice(g));
}

void BoiteGrossissement::choisit(const Grossissement& g)
{
    setValue(indice(g));
}

QString BoiteGrossissement::textFromValue(int value) const
{
    const Grossissement g = Grossissement::Gamme()[static_cast<std::size_t>(std::clamp(value, 0, Grossissement::kNombre - 1))];
    return g.reduction > 1 ? QString("1/%1").arg(g.reduction) : QString::number(g.zoom);
}

int BoiteGrossissement::valueFromText(const QString& text) const
{
    const QString t = text.trimmed();
    for (int i = 0; i < Grossissement::kNombre; ++i) {
        if (textFromValue(i) == t) {
            return i;
        }
    }
    // Unknown text leaves the present value in use.
    return value();
}

QValidator::State BoiteGrossissement::validate(QString& input, int& /*pos*/) const
{
    // Qt passes the text with its prefix, which the table's texts lack. An empty entry counts as
    // unfinished, so the field can be cleared while typing.
    QString t = input;
    t.remove(prefix());
    t = t.trimmed();
    for (int i = 0; i < Grossissement::kNombre; ++i) {
        if (textFromValue(i) == t) {
            return QValidator::Acceptable;
        }
        if (textFromValue(i).startsWith(t)) {
            return QValidator::Intermediate;
        }
    }
    return QValidator::Invalid;
}

} // namespace movanu::gui
