/*
 * Writes a file so that its target changes only by a final rename. The calls go ouvre, ecrit as
 * often as needed, then termine; f_ is set while the temporary file is open, and provisoire_ holds
 * its name while it is still to be removed. A system failure goes through echoue, which clears
 * both, so later ecrit and termine calls return false and keep the reason. EcritFichier runs the
 * sequence for one text.
 */
#include "common/FichierAtomique.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace movanu {

FichierAtomique::FichierAtomique(std::string chemin)
    : chemin_(std::move(chemin))
{
}

FichierAtomique::~FichierAtomique()
{
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!provisoire_.empty()) {
        ::unlink(provisoire_.c_str());
    }
}

bool FichierAtomique::echoue(int code)
{
    raison_ = RaisonFichier(code);
    if (f_) {
        std::fclose(f_);
        f_ = nullptr;
    }
    if (!provisoire_.empty()) {
        ::unlink(provisoire_.c_str());
        provisoire_.clear();
    }
    return false;
}

bool FichierAtomique::ouvre()
{
    if (chemin_.empty()) {
        return echoue(ENOENT);
    }
    // A link is written through, so that the file it names changes and the link stays.
    std::string cible = chemin_;
    std::error_code ec;
    if (std::filesystem::is_symlink(chemin_, ec)) {
        const auto reel = std::filesystem::weakly_canonical(chemin_, ec);
        if (!ec) {
            cible = reel.string();
        }
    }
    struct stat avant {};
    const bool existe = ::stat(cible.c_str(), &avant) == 0;
    if (existe && S_ISDIR(avant.st_mode)) {
        return echoue(EISDIR);
    }
    // Renaming needs rights on the folder only, so without this test a read-only target would be
    // replaced.
    if (existe && ::access(cible.c_str(), W_OK) != 0) {
        return echoue(errno);
    }
    // A name of its own beside the target, created with the usual permissions (the umask applies)
    // for a new file, the old file's for a replaced one.
    static std::atomic<unsigned> compteur{0};
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        // The process id and counter keep processes and threads apart, as in a.ini.1234-0.tmp.
        // O_EXCL refuses a name already taken, and only that error tries the next one.
        provisoire_ = cible + "." + std::to_string(::getpid()) + "-" + std::to_string(compteur++) + ".tmp";
        fd = ::open(provisoire_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existe ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        const int code = errno;
        // Cleared first so that echoue does not delete a file this object never created.
        provisoire_.clear();
        return echoue(code);
    }
    if (existe) {
        ::fchmod(fd, avant.st_mode & 07777);
    }
    f_ = ::fdopen(fd, "wb");
    if (!f_) {
        // No stream owns fd yet, so it is closed by hand; errno is saved before close can change
        // it.
        const int code = errno;
        ::close(fd);
        return echoue(code);
    }
    cible_ = std::move(cible);
    return true;
}

bool FichierAtomique::ecrit(const void* donnees, std::size_t taille)
{
    if (!f_) {
        return false;
    }
    // An empty text may carry a null pointer, so size 0 never reaches fwrite.
    if (taille > 0 && std::fwrite(donnees, 1, taille, f_) != taille) {
        return echoue(errno ? errno : EIO);
    }
    return true;
}

bool FichierAtomique::termine()
{
    if (!f_) {
        return false;
    }
    errno = 0;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (std::fflush(f_) != 0 || ::fsync(::fileno(f_)) != 0) {
        return echoue(errno ? errno : EIO);
    }
    const int fin = std::fclose(f_);
    // The stream is gone even when fclose fails; a kept pointer would be closed again by echoue.
    f_ = nullptr;
    if (fin != 0) {
        return echoue(errno ? errno : EIO);
    }
    if (std::rename(provisoire_.c_str(), cible_.c_str()) != 0) {
        return echoue(errno);
    }
    provisoire_.clear();
    return true;
}

bool EcritFichier(const std::string& chemin, std::string_view contenu, std::string* raison)
{
    FichierAtomique f(chemin);
    const bool ok = f.ouvre() && f.ecrit(contenu) && f.termine();
    if (!ok && raison) {
        *raison = f.raison();
    }
    return ok;
}

std::string RaisonFichier(int code)
{
    // In the user's language, not the C library's.
    switch (code) {
    case EACCES:
    case EPERM: return "accès refusé";
    case EISDIR: return "c'est un dossier";
    case ENOENT: return "dossier ou fichier introuvable";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota du disque dépassé";
    case EFBIG: return "fichier trop grand";
    case EROFS: return "disque en lecture seule";
    case ENAMETOOLONG: return "nom trop long";
    case EIO: return "erreur d'entrée-sortie";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EPIPE: return "la sortie a été fermée";
    case 0: return "erreur inconnue";
    default: return "erreur système " + std::to_string(code);
    }
}

bool SortieStandardComplete(std::string* raison)
{
    errno = 0;
    // ferror also catches a write that failed earlier; errno can then be 0, and the reason falls
    // back to EIO.
    const bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!ok && raison) {
        *raison = RaisonFichier(errno ? errno : EIO);
    }
    return ok;
}

} // namespace movanu
