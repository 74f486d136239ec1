// A status bar made of fixed panels, or one simple text when it has none.
#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

namespace movanu::gui {

class BarreEtat : public QStatusBar {
    Q_OBJECT
public:
    // `largeurs`: width of each panel in pixels; the last one stretches. Empty: simple text only.
    explicit BarreEtat(const QVector<int>& largeurs = {}, QWidget* parent = nullptr);

    int nombrePanneaux() const { return static_cast<int>(panneaux_.size()); }
    void setPanneau(int indice, const QString& texte);
    QString panneau(int indice) const;

    void setTexteSimple(const QString& texte);
    QString texteSimple() const { return simple_; }

private:
    QVector<QLabel*> panneaux_;
    QString simple_;
};

} // namespace movanu::gui
