// In-memory INI file: read whole, changed in memory, written back whole.
// Sections and keys are matched without regard to case and keep their order.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace movanu {

class FichierIni {
public:
    // Reads `chemin` if it exists; a missing or unreadable file gives an empty object.
    explicit FichierIni(std::string chemin);
    FichierIni();
    ~FichierIni();
    FichierIni(FichierIni&&) noexcept;
    FichierIni& operator=(FichierIni&&) noexcept;

    const std::string& chemin() const { return chemin_; }

    // Replaces the contents with the given text; false when it is not a readable INI text
    // (the object is then empty).
    bool chargeTexte(const std::string& texte);
    std::string texte() const;

    std::string ReadString(const std::string& section, const std::string& cle, const std::string& defaut) const;
    long ReadInteger(const std::string& section, const std::string& cle, long defaut) const;
    bool ReadBool(const std::string& section, const std::string& cle, bool defaut) const;
    double ReadFloat(const std::string& section, const std::string& cle, double defaut) const;

    void WriteString(const std::string& section, const std::string& cle, const std::string& valeur);
    void WriteInteger(const std::string& section, const std::string& cle, long valeur);
    void WriteBool(const std::string& section, const std::string& cle, bool valeur); // 1 or 0
    void WriteFloat(const std::string& section, const std::string& cle, double valeur);

    bool SectionExists(const std::string& section) const;
    bool ValueExists(const std::string& section, const std::string& cle) const;
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& cle);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Cles(const std::string& section) const;

    // Writes the whole file next to its place, then renames it over, so that a failed write never
    // leaves half a file. Returns false on failure; callers that must swallow errors ignore it.
    bool UpdateFile();

private:
    struct Impl;
    std::string chemin_;
    std::unique_ptr<Impl> impl_;
};

} // namespace movanu
