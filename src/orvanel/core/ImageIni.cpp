#include "orvanel/core/ImageIni.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include <SimpleIni.h>

namespace orvanel {

struct ImageIni::Donnees {
    CSimpleIniA ini{true, false, false};
};

ImageIni::ImageIni()
    : d_(std::make_unique<Donnees>())
{
    d_->ini.SetSpaces(false);
}

ImageIni::~ImageIni() = default;

bool ImageIni::charge(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        chargeTexte("");
        return false;
    }
    std::ostringstream t;
    t << f.rdbuf();
    chargeTexte(t.str());
    return true;
}

void ImageIni::chargeTexte(const std::string& texte)
{
    d_->ini.Reset();
    // Lines that open a section without closing it would swallow the next lines: drop them. A
    // NUL byte spoils its own line only (the parser would stop there, and every later section
    // would then be written back as defaults).
    std::string propre;
    std::istringstream lignes(texte);
    std::string l;
    while (std::getline(lignes, l)) {
        if (l.find('\0') != std::string::npos) {
            continue;
        }
        const auto debut = l.find_first_not_of(" \t");
        if (debut != std::string::npos && l[debut] == '[' && l.find(']') == std::string::npos) {
            continue;
        }
        propre += l;
        propre += '\n';
    }
    if (d_->ini.LoadData(propre.data(), propre.size()) < 0) {
        d_->ini.Reset();
    }
}

std::string ImageIni::texte() const
{
    std::string s;
    d_->ini.Save(s, false);
    return s;
}

bool ImageIni::enregistre(const std::string& chemin, std::string& erreur) const
{
    const std::string contenu = texte();
    errno = 0;
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    if (f) {
        f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
        f.close(); // a full disk shows at the close
    }
    if (!f) {
        erreur = "Impossible d'écrire " + chemin + " : " + RaisonSysteme(errno) + ".";
        return false;
    }
    return true;
}

std::string RaisonSysteme(int code)
{
    // In the user's language, not the C library's (English here).
    switch (code) {
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "c'est un dossier";
    case ENOENT: return "dossier ou fichier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota du disque dépassé";
    case EROFS: return "disque en lecture seule";
    case ENAMETOOLONG: return "nom trop long";
    case EIO: return "erreur d'entrée-sortie";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case 0: return "erreur inconnue";
    default: return "erreur système " + std::to_string(code);
    }
}

bool ImageIni::existe(const char* section, const char* cle) const
{
    return d_->ini.GetValue(section, cle, nullptr) != nullptr;
}

std::string ImageIni::lit(const char* section, const char* cle, const std::string& defaut) const
{
    const char* v = d_->ini.GetValue(section, cle, nullptr);
    return v ? std::string(v) : defaut;
}

long ImageIni::litEntier(const char* section, const char* cle, long defaut) const
{
    const char* v = d_->ini.GetValue(section, cle, nullptr);
    if (!v) {
        return defaut;
    }
    std::string_view s(v);
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    long r = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), r);
    // Windows colours and bit sets are 32-bit values.
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size() || r < -2147483648L || r > 4294967295L) {
        return defaut;
    }
    return r;
}

bool ImageIni::litBooleen(const char* section, const char* cle, bool defaut) const
{
    return litEntier(section, cle, defaut ? 1 : 0) != 0;
}

void ImageIni::ecrit(const char* section, const char* cle, const std::string& valeur)
{
    std::string v = valeur;
    for (char& c : v) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    d_->ini.SetValue(section, cle, v.c_str());
}

void ImageIni::ecritEntier(const char* section, const char* cle, long valeur)
{
    ecrit(section, cle, std::to_string(valeur));
}

void ImageIni::ecritBooleen(const char* section, const char* cle, bool valeur)
{
    ecrit(section, cle, valeur ? "1" : "0");
}

void ImageIni::effaceSection(const char* section)
{
    d_->ini.Delete(section, nullptr);
}

} // namespace orvanel
