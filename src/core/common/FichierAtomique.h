// One way to write a file: beside its target under a temporary name, every write, the flush and
// the close checked, then renamed over the target. A failure at any step removes the temporary
// file and leaves the earlier file whole, with a French reason.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace movanu {

class FichierAtomique {
public:
    explicit FichierAtomique(std::string chemin);
    ~FichierAtomique(); // not finished: the temporary file goes, the target stays as it was
    FichierAtomique(const FichierAtomique&) = delete;
    FichierAtomique& operator=(const FichierAtomique&) = delete;

    // Creates the temporary file beside the target; false with the reason when it cannot.
    bool ouvre();
    bool ecrit(const void* donnees, std::size_t taille);
    bool ecrit(std::string_view texte) { return ecrit(texte.data(), texte.size()); }
    // Flushes, syncs, closes and renames into place; false with the reason on any failure.
    bool termine();

    // "disque plein", "accès refusé"…: why the last step failed.
    const std::string& raison() const { return raison_; }
    const std::string& chemin() const { return chemin_; }

private:
    bool echoue(int code);

    std::string chemin_;
    std::string cible_; // the file a link names, or the path itself
    std::string provisoire_;
    std::FILE* f_ = nullptr;
    std::string raison_;
};

// The whole of `contenu` written to `chemin` as above; false with `raison` set on failure.
bool EcritFichier(const std::string& chemin, std::string_view contenu, std::string* raison = nullptr);

// A system error (errno) in French, for messages.
std::string RaisonFichier(int code);

// Standard output flushed and checked before a program exits: false when what was printed did not
// all reach it (a full disk, a closed pipe), with the reason.
bool SortieStandardComplete(std::string* raison);

} // namespace movanu
