// Plotvexa's INI file held as its own lines: sections and keys found without regard to case, a
// changed key rewritten on its own line, every other byte (encoding, line ends, byte-order mark,
// spacing, comments, lines without "=") written back as it was read. Files written on Windows
// (CP1252) stay CP1252; the interface speaks UTF-8.
#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace orvanel {

class ImageIni {
public:
    ImageIni();
    ~ImageIni();

    // Reads the file; false when it is missing or unreadable (the image is then empty).
    bool charge(const std::string& chemin);
    void chargeTexte(const std::string& texte);
    std::string texte() const;
    // Writes the whole image beside the file and renames it into place, so that a failed save
    // leaves the earlier file whole; false with `erreur` set when it cannot.
    bool enregistre(const std::string& chemin, std::string& erreur) const;

    bool existe(const char* section, const char* cle) const;
    std::string lit(const char* section, const char* cle, const std::string& defaut) const;
    long litEntier(const char* section, const char* cle, long defaut) const;
    bool litBooleen(const char* section, const char* cle, bool defaut) const;

    void ecrit(const char* section, const char* cle, const std::string& valeur);
    void ecritEntier(const char* section, const char* cle, long valeur);
    void ecritBooleen(const char* section, const char* cle, bool valeur);
    void effaceSection(const char* section);
    // Removes the keys of a section and keeps its place, so that keys written next land there.
    void videSection(const char* section);

    // Every (section, key, value) in the order of the file.
    std::vector<std::tuple<std::string, std::string, std::string>> entrees() const;

private:
    void retire(const char* section, bool gardeLaPlace);
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};

// A system error's reason in French, for messages (errno values; the common ones by name).
std::string RaisonSysteme(int code);

} // namespace orvanel
