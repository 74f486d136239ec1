/*
 * Builds the help dialog shown for AVI files that will not play: a read-only text, two buttons
 * that open web pages and an OK button. Both page buttons go through OuvreSite, which reports a
 * failure in a message box and leaves the dialog open. OK ends the dialog with accept.
 */
#include "video/TAideCodecDlg.h"
#include "common/TexteTraduit.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace movanu::gui {

TAideCodecDlg::TAideCodecDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TAideCodecDlg");
    setWindowTitle(TexteTraduit("Résolution des problèmes de lecture des fichiers AVI"));
    auto* l = new QVBoxLayout(this);
    auto* texte = new QPlainTextEdit(this);
    texte->setReadOnly(true);
    texte->setPlainText("Si vous n'arrivez pas à lire un fichier AVI\n"
                        "Vérifier si votre PC prend en charge un codec donné :\n"
                        "ouvrez un terminal et tapez « ffprobe nom_du_fichier » : la ligne « Video: » nomme le codec ;\n"
                        "« ffmpeg -decoders » donne la liste des codecs vidéo que cet ordinateur sait lire.\n"
                        "Par exemple, vous pouvez aussi télécharger un de ces deux codec et l'installer : \n"
                        "les paquets « ffmpeg » et « libavcodec-extra » de votre distribution (Indeo, DivX, H.264, etc.)\n"
                        "ou, pour convertir un fichier illisible : ffmpeg -i ancien.avi -c:v mpeg4 -q:v 2 nouveau.avi\n"
                        "Pour des renseignements complémentaires cliquer sur les boutons ci-dessous");
    l->addWidget(texte);
    // Created without a parent; addLayout below hands it to the dialog's main layout, which then
    // owns it.
    auto* boutons = new QHBoxLayout;
    auto* formats = new QPushButton("Formats vidéo lus par FFmpeg", this);
    auto* debian = new QPushButton("Multimédia sous Debian", this);
    auto* ok = new QPushButton("OK", this);
    boutons->addWidget(formats);
    boutons->addWidget(debian);
    // The stretch takes the spare width, so the two page buttons stay on the left and OK on the
    // right.
    boutons->addStretch(1);
    boutons->addWidget(ok);
    l->addLayout(boutons);
    connect(formats, &QPushButton::clicked, this, [this] { OuvreSite("https://ffmpeg.org/general.html#Video-Codecs"); });
    connect(debian, &QPushButton::clicked, this, [this] { OuvreSite("https://wiki.debian.org/Multimedia"); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 320);
}

void TAideCodecDlg::OuvreSite(const QString& adresse)
{
    // openUrl returns false when the desktop could not hand the address over. A true result says
    // nothing about the page itself having loaded.
    if (!QDesktopServices::openUrl(QUrl(adresse))) {
        QMessageBox::warning(this, windowTitle(), TexteTraduit("Impossible d'accéder au site"));
    }
}

} // namespace movanu::gui
