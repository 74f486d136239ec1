// A fresh folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace movanu::test {

class DossierTemporaire {
public:
    DossierTemporaire()
    {
        std::string modele = (std::filesystem::temp_directory_path() / "movanu-test-XXXXXX").string();
        // mkdtemp replaces the X's inside modele itself, so the string must be writable; if it
        // fails, chemin_ stays empty.
        chemin_ = ::mkdtemp(modele.data()) ? modele : std::string();
    }
    ~DossierTemporaire()
    {
        std::error_code ec;
        // A test may have taken rights off its folder, which would stop remove_all from emptying
        // it. The error_code overloads keep the destructor from throwing.
        std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(chemin_, ec);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    std::string operator/(const std::string& nom) const { return chemin_ + "/" + nom; }
    const std::string& chemin() const { return chemin_; }

private:
    std::string chemin_;
};

inline void ecrisFichier(const std::string& chemin, const std::string& contenu)
{
    // The temporary stream closes at the end of this statement, so the contents can be read back
    // at once. Binary mode leaves CR LF as given.
    std::ofstream(chemin, std::ios::binary) << contenu;
}

inline std::string litFichier(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace movanu::test
