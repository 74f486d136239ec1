// "Chronophotographie à partir de AVI": the picture of the last chronophotography, on top of the
// other windows, stretched with its proportions kept. One window serves both video windows.
#pragma once

#include <QImage>
#include <QWidget>

namespace movanu::gui {

class TChronoForm : public QWidget {
    Q_OBJECT
public:
    explicit TChronoForm(QWidget* parent = nullptr);

    // Loads the picture written at the end of a run; false when it cannot be read.
    bool Charge(const QString& fichier);
    const QImage& image() const { return image_; }

    // The window, made on first use beside `proche` (centred on it).
    static TChronoForm* Fenetre(QWidget* proche);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};

} // namespace movanu::gui
