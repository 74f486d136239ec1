// What the video window keeps in Movanu's settings file (sections "AVI" and "Save"), and its
// prompts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "video/ModeleVideo.h"

namespace movanu {

class FichierIni;

enum class Envoi { Plotvexa = 0, PressePapiers = 1, Fichier = 2 };

struct ReglagesVideo {
    int FilterIndex = 1;
    bool TraceEchelle = true;
    bool TracePoints = true;
    std::int32_t CouleurEchelle = 0;
    std::array<std::int32_t, 6> Couleur{}; // 0 = moving origin, 1..5 = mobiles (Windows colours)
    int Cible = 8;
    DirectionAxe Axe = DirectionAxe::HautDroite;
    int PixelIncert = 1;
    Envoi envoi = Envoi::Plotvexa;
    bool SousPixel = false; // automatic tracking refines positions to a hundredth of a pixel
};

ReglagesVideo LitReglagesVideo(const FichierIni& ini);
// `avecEnvoi`: also the destination of the transfer (section "Save"), which only the first video
// window offers.
void EcritReglagesVideo(FichierIni& ini, const ReglagesVideo& r, bool avecEnvoi = true);

// Hints after a click: what to click next.
// `mobiles`: points per image.
std::string InvitePremierPoint(int mobiles, int image);
std::string InviteIemePoint(int k, int image);
std::string InviteOrigine(int point);

// A point label: the row number (and the mobile when several), cut to 5 characters.
std::string EtiquettePoint(int ligne, int mobile, int mobiles);

} // namespace movanu
