// The stand-in analysis program's window: the received file, one tab per page.
#pragma once

#include <QMainWindow>

#include "transfer/LectureTransfert.h"

class QTabWidget;
class QLabel;

namespace movanu::plotvexa {

class FenetrePlotvexa : public QMainWindow {
    Q_OBJECT
public:
    FenetrePlotvexa();

    // "CLIP|LOAD" and "CLIP|ADD": true when the text was read and shown.
    bool executeCommande(const QString& commande, const std::string& texte);

    int nombrePages() const;
    QString titreFichier() const { return titre_; }
    QString derniereErreur() const { return erreur_; }

private:
    void ajoutePage(const PageLue& page);
    void montreErreur(const QString& message);

    QTabWidget* pages_ = nullptr;
    QLabel* etat_ = nullptr;
    QString titre_;
    QString erreur_;
};

} // namespace movanu::plotvexa
