// The "Zoom" box of the video windows: it steps through every magnification a film can be shown at,
// the reductions below 1 included, and shows the one in use ("1/2", "1", "3").
#pragma once

#include <QSpinBox>

#include "video/Grossissement.h"

namespace movanu::gui {

class BoiteGrossissement : public QSpinBox {
    Q_OBJECT
public:
    explicit BoiteGrossissement(QWidget* parent = nullptr);

    Grossissement grossissement() const;
    // Shows g (a magnification outside the range shows its nearest in it) without a signal.
    void montre(const Grossissement& g);
    // As the user would: the change is signalled.
    void choisit(const Grossissement& g);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    static int indice(const Grossissement& g);
};

} // namespace movanu::gui
