/*
 * Keeps settings in a SimpleIni object and moves them between text, memory and disk. The
 * constructor passes the file's text to chargeTexte, the Read and Write methods work on memory
 * alone, and UpdateFile saves what texte rebuilds. The typed readers return the caller's default
 * when a key is missing or its text does not parse; the typed writers end in WriteString, which
 * keeps a value on one line. Comments of a loaded file are not written back, since texte emits
 * only sections, keys and values.
 */
#include "common/FichierIni.h"

#include "common/FichierAtomique.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <SimpleIni.h>

namespace movanu {

struct FichierIni::Impl {
    CSimpleIniA ini{true, false, false}; // UTF-8, no duplicate keys, no multi-line values

    Impl() { ini.SetSpaces(false); }
};

namespace {

// Settings files are small; anything beyond this is not ours and is not read.
constexpr std::streamsize kTailleMax = 16 * 1024 * 1024;

bool litFichier(const std::string& chemin, std::string& contenu)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f) {
        return false;
    }
    std::ostringstream tampon;
    tampon << f.rdbuf();
    contenu = tampon.str();
    return static_cast<std::streamsize>(contenu.size()) <= kTailleMax;
}

} // namespace

FichierIni::FichierIni()
    : impl_(std::make_unique<Impl>())
{ }

FichierIni::FichierIni(std::string chemin)
    : chemin_(std::move(chemin))
    , impl_(std::make_unique<Impl>())
{
    std::string contenu;
    // A failure is not reported, but the path is kept, so UpdateFile can still create the file.
    if (litFichier(chemin_, contenu)) {
        chargeTexte(contenu);
    }
}

// Defaulted here because unique_ptr needs the complete Impl to delete it. A moved-from object has
// no Impl left, so its Read and Write methods must not be called.
FichierIni::~FichierIni() = default;
FichierIni::FichierIni(FichierIni&&) noexcept = default;
FichierIni& FichierIni::operator=(FichierIni&&) noexcept = default;

bool FichierIni::chargeTexte(const std::string& texte)
{
    impl_->ini.Reset();
    // SimpleIni stops at the first NUL: such a file is not text.
    if (texte.find('\0') != std::string::npos) {
        return false;
    }
    // A "[" line without its "]" would make the parser take the following lines into the section
    // name: such a line is dropped.
    std::string propre;
    propre.reserve(texte.size());
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        if (fin == std::string::npos) {
            fin = texte.size();
        }
        const std::string_view ligne(texte.data() + debut, fin - debut);
        const std::size_t premier = ligne.find_first_not_of(" \t");
        const bool sectionOuverte
            = premier != std::string_view::npos && ligne[premier] == '[' && ligne.find(']') == std::string_view::npos;
        // Keys after a dropped line join the section before it: from the lines "[A]", "[B" and
        // "k=1" the parser gets "[A]" and "k=1", so k lands in A.
        if (!sectionOuverte) {
            propre.append(ligne);
            propre += '\n';
        }
        debut = fin + 1;
    }
    if (impl_->ini.LoadData(propre.data(), propre.size()) < 0) {
        impl_->ini.Reset();
        return false;
    }
    return true;
}

std::string FichierIni::texte() const
{
    // Our own layout: "key=value" lines, one blank line between sections.
    auto surUneLigne = [](const std::string& t) { return t.find_first_of("\r\n") == std::string::npos; };
    std::string sortie;
    // Keys outside any section must come before the first header to stay outside.
    std::vector<std::string> sections = Sections();
    std::stable_partition(sections.begin(), sections.end(), [](const std::string& n) { return n.empty(); });
    for (const std::string& section : sections) {
        // WriteString cleans values only, so names holding a line break are left out here rather
        // than breaking the layout.
        if (!surUneLigne(section)) {
            continue;
        }
        std::string bloc;
        if (!section.empty()) {
            bloc = '[' + section + "]\n";
        }
        for (const std::string& cle : Cles(section)) {
            if (surUneLigne(cle)) {
                bloc += cle + '=' + ReadString(section, cle, "") + '\n';
            }
        }
        // True only for the unnamed section without keys; a named section without keys still
        // writes its header.
        if (bloc.empty()) {
            continue;
        }
        if (!sortie.empty()) {
            sortie += '\n';
        }
        sortie += bloc;
    }
    return sortie;
}

std::string FichierIni::ReadString(const std::string& section, const std::string& cle, const std::string& defaut) const
{
    const char* v = impl_->ini.GetValue(section.c_str(), cle.c_str(), nullptr);
    // Null means no such key; a key present with an empty value returns "", not defaut.
    return v ? std::string(v) : defaut;
}

long FichierIni::ReadInteger(const std::string& section, const std::string& cle, long defaut) const
{
    const char* v = impl_->ini.GetValue(section.c_str(), cle.c_str(), nullptr);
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
    // from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
    }
    long r = 0;
    std::from_chars_result res{};
    // Hexadecimal is written with 0x or $: "$1F" gives 31. A lone "0x" takes the decimal path,
    // stops at x and ends as defaut.
    if (s.size() > 2 && (s.substr(0, 2) == "0x" || s.substr(0, 2) == "0X")) {
        res = std::from_chars(s.data() + 2, s.data() + s.size(), r, 16);
    } else if (s.size() > 1 && s.front() == '$') {
        res = std::from_chars(s.data() + 1, s.data() + s.size(), r, 16);
    } else {
        res = std::from_chars(s.data(), s.data() + s.size(), r);
    }
    // The whole text must be used up: "12abc" gives defaut, and so does a number too large for
    // long.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return defaut;
    }
    return r;
}

bool FichierIni::ReadBool(const std::string& section, const std::string& cle, bool defaut) const
{
    // Any non-zero number is true; a word such as "true" does not parse and gives defaut.
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

double FichierIni::ReadFloat(const std::string& section, const std::string& cle, double defaut) const
{
    const char* v = impl_->ini.GetValue(section.c_str(), cle.c_str(), nullptr);
    if (!v) {
        return defaut;
    }
    std::string_view s(v);
    double r = 0;
    // from_chars ignores the locale: the decimal sign is a point, and "1,5" gives defaut.
    auto res = std::from_chars(s.data(), s.data() + s.size(), r);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) {
        return defaut;
    }
    return r;
}

void FichierIni::WriteString(const std::string& section, const std::string& cle, const std::string& valeur)
{
    // A line break would split the entry into an extra line.
    std::string propre = valeur;
    for (char& c : propre) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    impl_->ini.SetValue(section.c_str(), cle.c_str(), propre.c_str());
}

void FichierIni::WriteInteger(const std::string& section, const std::string& cle, long valeur)
{
    WriteString(section, cle, std::to_string(valeur));
}

void FichierIni::WriteBool(const std::string& section, const std::string& cle, bool valeur)
{
    WriteString(section, cle, valeur ? "1" : "0");
}

void FichierIni::WriteFloat(const std::string& section, const std::string& cle, double valeur)
{
    char buf[32];
    // Gives the shortest text that reads back as the same double, at most 24 characters, so buf is
    // large enough.
    auto r = std::to_chars(buf, buf + sizeof buf, valeur);
    WriteString(section, cle, std::string(buf, r.ptr));
}

bool FichierIni::SectionExists(const std::string& section) const
{
    return impl_->ini.GetSection(section.c_str()) != nullptr;
}

bool FichierIni::ValueExists(const std::string& section, const std::string& cle) const
{
    return impl_->ini.GetValue(section.c_str(), cle.c_str(), nullptr) != nullptr;
}

void FichierIni::EraseSection(const std::string& section)
{
    // A null key makes SimpleIni remove the section with all its keys.
    impl_->ini.Delete(section.c_str(), nullptr);
}

void FichierIni::DeleteKey(const std::string& section, const std::string& cle)
{
    // A named section stays even when its last key goes, so texte still writes its header.
    impl_->ini.Delete(section.c_str(), cle.c_str());
}

std::vector<std::string> FichierIni::Sections() const
{
    CSimpleIniA::TNamesDepend noms;
    impl_->ini.GetAllSections(noms);
    // SimpleIni does not return names in file order; LoadOrder restores it. The entries point into
    // ini, so they are copied to strings that outlive later edits.
    noms.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> r;
    for (const auto& n : noms) {
        r.emplace_back(n.pItem);
    }
    return r;
}

std::vector<std::string> FichierIni::Cles(const std::string& section) const
{
    CSimpleIniA::TNamesDepend noms;
    impl_->ini.GetAllKeys(section.c_str(), noms);
    noms.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> r;
    for (const auto& n : noms) {
        r.emplace_back(n.pItem);
    }
    return r;
}

bool FichierIni::UpdateFile()
{
    if (chemin_.empty()) {
        return false;
    }
    std::error_code ec;
    const bool existe = std::filesystem::exists(chemin_, ec);
    if (existe && ::access(chemin_.c_str(), W_OK) != 0) {
        return false; // a read-only settings file is the user's choice
    }
    // A link is written through by the file writer; the file it names changes, the link stays.
    const std::string contenu = texte();
    std::string raison;
    if (EcritFichier(chemin_, contenu, &raison)) {
        return true;
    }
    // The reason is compared as text, and RaisonFichier words EACCES and EPERM alike, so both lead
    // to the direct write; giving EPERM its own wording would change that. Other failures, such as
    // a full disk, must not reach the truncation below.
    if (!existe || raison != RaisonFichier(EACCES)) {
        return false;
    }
    // The folder refuses a new file while the file itself is writable: in place is all there is.
    std::ofstream f(chemin_, std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    // Closing before the test makes a failed last flush count.
    f.close();
    return static_cast<bool>(f);
}

} // namespace movanu
