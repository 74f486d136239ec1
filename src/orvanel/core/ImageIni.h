// Plotvexa's INI file held in memory (SimpleIni): sections and keys without regard to case,
// existing keys keep their place, booleans as 1 and 0.
#pragma once

#include <memory>
#include <string>

namespace orvanel {

class ImageIni {
public:
    ImageIni();
    ~ImageIni();

    // Reads the file; false when it is missing or unreadable (the image is then empty).
    bool charge(const std::string& chemin);
    void chargeTexte(const std::string& texte);
    std::string texte() const;
    // Writes the whole image; false with `erreur` set when the file cannot be written.
    bool enregistre(const std::string& chemin, std::string& erreur) const;

    bool existe(const char* section, const char* cle) const;
    std::string lit(const char* section, const char* cle, const std::string& defaut) const;
    long litEntier(const char* section, const char* cle, long defaut) const;
    bool litBooleen(const char* section, const char* cle, bool defaut) const;

    void ecrit(const char* section, const char* cle, const std::string& valeur);
    void ecritEntier(const char* section, const char* cle, long valeur);
    void ecritBooleen(const char* section, const char* cle, bool valeur);
    void effaceSection(const char* section);

private:
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// A system error's reason in French, for messages (errno values; the common ones by name).
std::string RaisonSysteme(int code);

} // namespace orvanel
