// A colour box: the standard colours with their names, and any other colour the file holds.
#pragma once

#include <QComboBox>

#include "orvanel/core/Options.h"

namespace orvanel {

QColor VersQColor(Couleur c);
Couleur DepuisQColor(const QColor& c);

class BoiteCouleur : public QComboBox {
    Q_OBJECT
public:
    explicit BoiteCouleur(QWidget* parent = nullptr);

    Couleur couleur() const;
    void setCouleur(Couleur c);

signals:
    // The user chose a colour (not emitted by setCouleur).
    void couleurChoisie(Couleur c);

private:
    int ajoute(Couleur c, const QString& nom);
};

} // namespace orvanel
