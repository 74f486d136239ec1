/*
 * Moves the video window's settings between the settings file and a ReglagesVideo, and builds the
 * window's prompts and point labels. Reading gives every key a default, so an empty file still
 * yields usable settings. The axis direction and the transfer destination are enums in memory but
 * separate booleans in the file, so the reader and the writer must keep the same mapping. The text
 * functions at the end depend on their arguments alone.
 */
#include "video/ReglagesVideo.h"

#include <algorithm>

#include "common/FichierIni.h"

namespace movanu {

ReglagesVideo LitReglagesVideo(const FichierIni& ini)
{
    ReglagesVideo r;
    r.FilterIndex = static_cast<int>(ini.ReadInteger("AVI", "FilterIndex", 1));
    r.TraceEchelle = ini.ReadBool("AVI", "TraceEchelle", true);
    r.TracePoints = ini.ReadBool("AVI", "TracePoints", true);
    r.CouleurEchelle = static_cast<std::int32_t>(ini.ReadInteger("AVI", "CouleurEchelle", 0));
    for (int k = 1; k <= 5; ++k) {
        r.Couleur[static_cast<std::size_t>(k)]
            = static_cast<std::int32_t>(ini.ReadInteger("AVI", "Couleur" + std::to_string(k), 0));
    }
    r.Cible = static_cast<int>(ini.ReadInteger("AVI", "Cible", 8));
    const bool haut = ini.ReadBool("AVI", "Altitude", true);
    const bool droite = ini.ReadBool("AVI", "Droite", true);
    // Two independent booleans select one of four directions: Altitude false with Droite true
    // gives BasDroite, which the writer turns back into the same pair.
    r.Axe = haut ? (droite ? DirectionAxe::HautDroite : DirectionAxe::HautGauche)
                 : (droite ? DirectionAxe::BasDroite : DirectionAxe::BasGauche);
    // The uncertainty is forced into 1 to 8 pixels, so a missing key, read as 0, becomes 1, and a
    // stored 12 becomes 8.
    r.PixelIncert = static_cast<int>(std::clamp<long>(ini.ReadInteger("AVI", "PixelIncert", 0), 1, 8));
    r.SousPixel = ini.ReadBool("AVI", "SousPixel", false);
    // Applied in this order: the last one found true wins.
    if (ini.ReadBool("Save", "Plotvexa", true)) {
        r.envoi = Envoi::Plotvexa;
    }
    if (ini.ReadBool("Save", "Clip", false)) {
        r.envoi = Envoi::PressePapiers;
    }
    if (ini.ReadBool("Save", "File", false)) {
        r.envoi = Envoi::Fichier;
    }
    return r;
}

void EcritReglagesVideo(FichierIni& ini, const ReglagesVideo& r, bool avecEnvoi)
{
    // When false, the "Save" keys keep what the file already holds, so a window without that
    // choice does not overwrite the other's. Otherwise one key is written true and the other two
    // false, which clears an earlier choice that could win on reading.
    if (avecEnvoi) {
        ini.WriteBool("Save", "Plotvexa", r.envoi == Envoi::Plotvexa);
        ini.WriteBool("Save", "Clip", r.envoi == Envoi::PressePapiers);
        ini.WriteBool("Save", "File", r.envoi == Envoi::Fichier);
    }
    ini.WriteInteger("AVI", "FilterIndex", r.FilterIndex);
    ini.WriteBool("AVI", "TraceEchelle", r.TraceEchelle);
    ini.WriteBool("AVI", "TracePoints", r.TracePoints);
    ini.WriteInteger("AVI", "CouleurEchelle", r.CouleurEchelle);
    for (int k = 0; k <= 5; ++k) {
        ini.WriteInteger("AVI", "Couleur" + std::to_string(k), r.Couleur[static_cast<std::size_t>(k)]);
    }
    ini.WriteInteger("AVI", "Cible", r.Cible);
    ini.WriteBool("AVI", "Altitude", r.Axe == DirectionAxe::HautDroite || r.Axe == DirectionAxe::HautGauche);
    ini.WriteBool("AVI", "Droite", r.Axe == DirectionAxe::HautDroite || r.Axe == DirectionAxe::BasDroite);
    ini.WriteInteger("AVI", "PixelIncert", r.PixelIncert);
    ini.WriteBool("AVI", "SousPixel", r.SousPixel);
}

std::string InvitePremierPoint(int mobiles, int image)
{
    return mobiles == 1 ? "|Cliquer sur le point à repérer (image n° " + std::to_string(image) + ")"
                        : "|Cliquer sur le premier point de l'image n° " + std::to_string(image);
}

std::string InviteIemePoint(int k, int image)
{
    return "|Cliquer sur le " + std::to_string(k) + "ième point de l'image n° " + std::to_string(image);
}

std::string InviteOrigine(int point)
{
    return "Cliquer sur l'origine du point n°" + std::to_string(point);
}

std::string EtiquettePoint(int ligne, int mobile, int mobiles)
{
    std::string t = std::to_string(ligne);
    // Mobile 0, the moving origin, gets the row number alone even when there are several mobiles.
    if (mobiles > 1 && mobile > 0) {
        t += "-" + std::to_string(mobile);
    }
    // The cut can drop the mobile: row 1234 with mobile 2 gives "1234-2", shown as "1234-".
    return t.substr(0, 5);
}

} // namespace movanu
