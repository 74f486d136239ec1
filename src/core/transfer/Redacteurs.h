// What each measuring tool writes for Plotvexa and in its plain table files. The tools fill these
// plain structures; the layouts live here only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace movanu {

// What the page dialog and the program give every writer.
struct EnTeteTransfert {
    std::string programme; // full path of the running executable
    bool nouveauFichier = true; // "Nouveau fichier" rather than "Nouvelle page"
    std::string commentaire;
    std::vector<std::string> parametre; // LignesParametre(...)
    char separateur = ','; // the user's decimal separator
};

using Cellule = std::optional<double>; // an empty cell when absent

struct TableVideo {
    int mobiles = 1;
    // One row per recorded time: t (from the time origin), then x and y in metres per mobile.
    struct Ligne {
        double t = 0;
        std::vector<Cellule> x;
        std::vector<Cellule> y;
        double ecartType = 0;
    };
    std::vector<Ligne> lignes;
    // A last column "sigma" (pixel): how far each position may be off, from the tracking command.
    bool colonneEcartType = false;
    double incertitudePixels = 1; // u
    double metresParPixelX = 0;
    double metresParPixelY = 0;
    std::string cheminVideo;
};

struct TableBitmap {
    bool colonneTemps = false;
    std::string symboleTemps = "t";
    std::string uniteTemps = "s";
    int series = 1;
    bool abscisse = true; // each series has its own abscissa column
    std::string symboleX = "X";
    std::string uniteX = "m";
    std::string symboleY = "Y";
    std::string uniteY = "m";
    bool orthonorme = false;
    std::string cheminImage;
    std::vector<std::vector<Cellule>> lignes; // cells in column order
};

struct TableOptique {
    std::vector<double> x;
    std::vector<double> intensite;
    std::string nomImage; // a path, "Webcam", or empty
};

struct TableSon {
    long fechEffective = 0; // Hz
    bool stereo = false; // a stereo export: two sound columns
    struct Ligne {
        double t = 0;
        int gauche = 0;
        int droite = 0;
    };
    std::vector<Ligne> lignes;
    std::optional<std::string> fichier; // the saved sound file, when there is one
};

// The amplitude spectrum of a stretch of sound.
struct TableSpectre {
    std::vector<double> frequences; // Hz
    std::vector<double> amplitudes;
    std::optional<std::string> fichier; // the sound's file, when it has one
};

// The harmonics of a periodic sound: rank, frequency, amplitude, amplitude against the first,
// deviation from k f1 in cents.
struct TableHarmoniques {
    struct Ligne {
        int rang = 0;
        double frequence = 0;
        double amplitude = 0;
        double rapport = 0;
        double ecartCents = 0;
    };
    std::vector<Ligne> lignes;
    std::optional<std::string> fichier;
};

// The pitch against time of a stretch of sound: its voiced frames only.
struct TableHauteur {
    std::vector<double> temps; // s
    std::vector<double> frequences; // Hz
    std::optional<std::string> fichier; // the sound's file, when it has one
};

struct TableMichelson {
    bool deuxPoints = false;
    bool franges = false; // with two points: the fringe count as one more column
    struct Ligne {
        double t = 0;
        double na = 0;
        double laser = 0;
        double franges = 0;
    };
    std::vector<Ligne> lignes;
};

std::string TexteVideo(const EnTeteTransfert& e, const TableVideo& t);
std::string TexteBitmap(const EnTeteTransfert& e, const TableBitmap& t);
std::string TexteOptique(const EnTeteTransfert& e, const TableOptique& t);
std::string TexteSon(const EnTeteTransfert& e, const TableSon& t);
std::string TexteMichelson(const EnTeteTransfert& e, const TableMichelson& t);
std::string TexteSpectre(const EnTeteTransfert& e, const TableSpectre& t);
std::string TexteHauteur(const EnTeteTransfert& e, const TableHauteur& t);
std::string TexteHarmoniques(const EnTeteTransfert& e, const TableHarmoniques& t);

// Only symbols, units and rows, for the clipboard-only copy of the video window.
std::string TexteVideoPressePapiers(const TableVideo& t, char separateur);

// Plain table files. The video file is comma-separated when the name ends in ".csv" (any case);
// its numbers then take a full stop so that a comma decimal separator cannot split a field.
std::string FichierTableVideo(const TableVideo& t, const std::string& nomFichier, char separateur);
std::string FichierTableOptique(const TableOptique& t, char separateur);
std::string FichierTableSon(const TableSon& t, char separateur);
std::string FichierTableSpectre(const TableSpectre& t, char separateur);
std::string FichierTableHauteur(const TableHauteur& t, char separateur);
std::string FichierTableHarmoniques(const TableHarmoniques& t, char separateur);
std::string FichierTableMichelson(const TableMichelson& t, char separateur);

} // namespace movanu
