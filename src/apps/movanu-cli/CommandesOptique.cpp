// profil: the light intensity along a line of a picture, as the intensity window sends or saves it.
#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <iostream>
#include <optional>
#include <sstream>

#include "Commandes.h"
#include "optics/ModeleProfil.h"
#include "platform/image/Images.h"
#include "transfer/Redacteurs.h"

namespace movanu::cli {

namespace {

PointProfil point(const std::vector<double>& v, std::size_t i)
{
    return {static_cast<int>(std::lround(v[i])), static_cast<int>(std::lround(v[i + 1]))};
}

int profil(const Contexte& c)
{
    std::string image;
    std::optional<std::vector<double>> origine, direction, echelle;
    std::optional<double> pixel;
    int lissage = 0;
    bool plotvexa = false;
    bool lineaire = false;
    for (std::size_t i = 0; i < c.arguments.size(); ++i) {
        const std::string& a = c.arguments[i];
        auto valeur = [&]() -> const std::string& {
            if (i + 1 >= c.arguments.size()) {
                throw ErreurUsage{a + " attend une valeur"};
            }
            return c.arguments[++i];
        };
        if (a == "--origine") {
            origine = LitNombres(valeur(), 2, "--origine");
        } else if (a == "--direction") {
            direction = LitNombres(valeur(), 2, "--direction");
        } else if (a == "--lissage") {
            const double m = LitArgumentNumerique(valeur());
            if (m < 0 || m > 128 || m != std::floor(m)) {
                throw ErreurUsage{"--lissage attend un entier de 0 à 128"};
            }
            lissage = static_cast<int>(m);
        } else if (a == "--pixel") {
            pixel = LitArgumentNumerique(valeur());
        } else if (a == "--echelle") {
            echelle = LitNombres(valeur(), 5, "--echelle");
        } else if (a == "--plotvexa") {
            plotvexa = true;
        } else if (a == "--lineaire") {
            lineaire = true;
        } else if (a.rfind("--", 0) == 0) {
            throw ErreurUsage{"option inconnue : " + a};
        } else if (image.empty()) {
            image = a;
        } else {
            throw ErreurUsage{"une seule image"};
        }
    }
    if (image.empty() || !origine || !direction) {
        throw ErreurUsage{"profil attend une image, --origine et --direction"};
    }
    if (pixel && echelle) {
        throw ErreurUsage{"--pixel et --echelle s'excluent"};
    }
    int argc = 1;
    char nom[] = "movanu-cli";
    char* argv[] = {nom, nullptr};
    QCoreApplication app(argc, argv); // image format plugins
    ImageRvb rvb;
    QString erreur;
    if (!plateforme::ChargeImageRvb(QString::fromStdString(image), rvb, &erreur)) {
        std::cerr << "movanu-cli : " << erreur.toStdString() << '\n';
        return kErreurFichier;
    }
    ModeleProfil m;
    m.ImagePleineResolution(std::move(rvb), image);
    m.PointOrigine = point(*origine, 0);
    m.PointDirection = point(*direction, 0);
    if (m.PointOrigine == m.PointDirection) {
        throw ErreurUsage{"l'origine et la direction doivent être deux points distincts"};
    }
    m.Moyenne = lissage;
    m.Lineaire = lineaire;
    if (pixel) {
        m.TypeEchelle = 1;
        m.DimPixel = *pixel;
    } else if (echelle) {
        m.TypeEchelle = 0;
        m.DebutEchelle = point(*echelle, 0);
        m.FinEchelle = point(*echelle, 2);
        m.LongueurEchelle = (*echelle)[4];
        if (m.DebutEchelle == m.FinEchelle) {
            throw ErreurUsage{"les deux bouts de l'échelle sont confondus"};
        }
    }
    m.InitProfil();
    if (plotvexa) {
        EnTeteTransfert e;
        e.programme = QCoreApplication::applicationFilePath().toStdString();
        e.separateur = c.separateur;
        std::cout << TexteOptique(e, m.Table());
    } else {
        std::cout << FichierTableOptique(m.Table(), c.separateur);
    }
    if (const int n = m.NombreSatures(); n > 0) {
        std::cerr << "movanu-cli : " << n << " point(s) saturé(s) : une couleur y atteint 255\n";
    }
    return kSucces;
}

} // namespace

std::vector<Commande> CommandesOptique()
{
    return {{"profil",
        "profil IMAGE --origine X,Y --direction X,Y [--lissage M] [--pixel DIM | --echelle X1,Y1,X2,Y2,LONGUEUR] "
        "[--lineaire] [--plotvexa]   intensité le long de la ligne (fichier texte, ou texte pour Plotvexa)",
        profil}};
}

} // namespace movanu::cli
