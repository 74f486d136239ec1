/*
 * Lays out a fixed-size information dialog: icon, three centred texts and an OK button, stacked in
 * one column. The launcher builds it once and runs it again at each request, so nothing here
 * depends on a particular showing.
 */
#include "shell/TAboutBox.h"
#include "common/TexteTraduit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace movanu::gui {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TAboutBox");
    setWindowTitle(TexteTraduit("A propos"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* l = new QVBoxLayout(this);
    auto* icone = new QLabel(this);
    // An application without a window icon still gets a picture, the style's standard information
    // icon.
    icone->setPixmap(QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48)
                                                         : QApplication::windowIcon().pixmap(48));
    icone->setAlignment(Qt::AlignCenter);
    l->addWidget(icone);
    auto* version = new QLabel("Version 2.66  du  10/03/2006", this);
    version->setObjectName("Version");
    version->setAlignment(Qt::AlignCenter);
    l->addWidget(version);
    auto* auteur = new QLabel("Movanu pour l'enseignement de la physique et de la biologie\n"
                              "Remarques et suggestions : l'équipe Movanu",
        this);
    auteur->setObjectName("Auteur");
    auteur->setAlignment(Qt::AlignCenter);
    l->addWidget(auteur);
    auto* texte = new QLabel("Lecture de fichiers\n.BMP .JPG .AVI .MPG  .WAV .GIF \npour Plotvexa", this);
    texte->setObjectName("Texte");
    texte->setAlignment(Qt::AlignCenter);
    l->addWidget(texte);
    OKButton = new QPushButton("OK", this);
    // As the default button, OK also answers the Enter key.
    OKButton->setDefault(true);
    l->addWidget(OKButton, 0, Qt::AlignCenter);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after the last addWidget, because sizeHint() only counts what the layout already
    // holds.
    setFixedSize(sizeHint());
}

} // namespace movanu::gui
