/*
 * Splits hints at the bar and puts them on widgets and actions, keeping the whole text in a
 * property beside the two parts.
 */
#include "common/Hint.h"

#include <QBoxLayout>
#include <QPushButton>

#include <QAction>
#include <QWidget>

namespace movanu::gui {

QString PartieCourte(const QString& hint)
{
    return hint.section(QLatin1Char('|'), 0, 0);
}

QString PartieLongue(const QString& hint)
{
    const int barre = hint.indexOf(QLatin1Char('|'));
    // Without a bar the whole hint serves as both parts. "|Page suivante" gives an empty tooltip,
    // and "a|b|c" gives "b|c", as only the first bar splits.
    return barre < 0 ? hint : hint.mid(barre + 1);
}

void PoseHint(QWidget* w, const QString& hint)
{
    w->setProperty(kProprieteHint, hint);
    w->setToolTip(PartieCourte(hint));
    w->setStatusTip(PartieLongue(hint));
}

void PoseHint(QAction* a, const QString& hint)
{
    a->setProperty(kProprieteHint, hint);
    a->setToolTip(PartieCourte(hint));
    a->setStatusTip(PartieLongue(hint));
}

QPushButton* NouveauBouton(QWidget* parent, QBoxLayout* ligne, const char* nom, const QString& texte, const QString& hint)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    if (!hint.isEmpty()) {
        PoseHint(b, hint);
    }
    ligne->addWidget(b);
    return b;
}

} // namespace movanu::gui
