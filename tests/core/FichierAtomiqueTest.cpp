// The one file writer: the earlier file stays whole whatever fails, with a French reason; the new
// file takes the old one's place, permissions and links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "LimiteTailleFichier.h"
#include "TempDir.h"
#include "common/FichierAtomique.h"
#include "common/ImageRvb.h"

using namespace movanu;

namespace {

std::string contenu(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream t;
    t << f.rdbuf();
    return t.str();
}

// Nothing left beside the target: no temporary file after a success or a failure.
std::size_t fichiers(const std::string& dossier)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier)) {
        ++n;
    }
    return n;
}

} // namespace

TEST(FichierAtomique, RemplaceGardeDroitsEtLiens)
{
    test::DossierTemporaire d;
    const std::string cible = d / "table.txt";
    ASSERT_TRUE(EcritFichier(cible, "ancien\n"));
    ::chmod(cible.c_str(), 0640);
    ASSERT_TRUE(EcritFichier(cible, "nouveau\n"));
    EXPECT_EQ(contenu(cible), "nouveau\n");
    struct stat s {};
    ASSERT_EQ(::stat(cible.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0640u);

    // Through a link: the file it names changes, the link stays a link.
    std::filesystem::create_symlink(cible, d / "lien.txt");
    ASSERT_TRUE(EcritFichier(d / "lien.txt", "par le lien\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(d / "lien.txt"));
    EXPECT_EQ(contenu(cible), "par le lien\n");
    EXPECT_EQ(fichiers(d.chemin()), 2u);
}

TEST(FichierAtomique, UnEchecLaisseLAncienFichierEntier)
{
    test::DossierTemporaire d;
    const std::string cible = d / "table.txt";
    const std::string ancien(5000, 'a');
    ASSERT_TRUE(EcritFichier(cible, ancien));

    // Given up half way (an exception, a cancel): the old file, nothing beside it.
    {
        FichierAtomique f(cible);
        ASSERT_TRUE(f.ouvre());
        ASSERT_TRUE(f.ecrit("moitié"));
    }
    EXPECT_EQ(contenu(cible), ancien);
    EXPECT_EQ(fichiers(d.chemin()), 1u);

    // The disk refuses the rest (a size limit stands in for a full disk here).
    {
        test::LimiteTailleFichier limite(1000);
        ASSERT_TRUE(limite.active());
        std::string raison;
        EXPECT_FALSE(EcritFichier(cible, std::string(100000, 'b'), &raison));
        EXPECT_EQ(raison, "fichier trop grand");
    }
    EXPECT_EQ(contenu(cible), ancien);
    EXPECT_EQ(fichiers(d.chemin()), 1u);

    // A BMP the same way.
    ImageRvb image(400, 300);
    std::fill(image.rvb.begin(), image.rvb.end(), 7);
    {
        test::LimiteTailleFichier limite(1000);
        std::string raison;
        EXPECT_FALSE(EcritBmp24(cible, image, &raison));
        EXPECT_EQ(raison, "fichier trop grand");
    }
    EXPECT_EQ(contenu(cible), ancien);

    struct {
        std::string chemin;
        const char* raison;
    } refus[] = {{d.chemin(), "c'est un dossier"}, {d / "absent/table.txt", "dossier ou fichier introuvable"},
        {"", "dossier ou fichier introuvable"}};
    for (const auto& r : refus) {
        std::string raison;
        EXPECT_FALSE(EcritFichier(r.chemin, "x", &raison)) << r.chemin;
        EXPECT_EQ(raison, r.raison) << r.chemin;
    }
    EXPECT_EQ(fichiers(d.chemin()), 1u);
}

// On a real full disk (the test command mounts a small tmpfs and names it): "disque plein", the
// earlier file whole.
TEST(FichierAtomique, DisquePlein)
{
    const char* dossier = std::getenv("MOVANU_DOSSIER_PLEIN");
    if (!dossier) {
        GTEST_SKIP() << "MOVANU_DOSSIER_PLEIN non défini (voir tests/e2e/disque_plein.sh)";
    }
    const std::string cible = std::string(dossier) + "/ancien.txt";
    const std::string ancien = contenu(cible);
    ASSERT_FALSE(ancien.empty());
    std::string raison;
    EXPECT_FALSE(EcritFichier(cible, std::string(1 << 20, 'n'), &raison));
    EXPECT_EQ(raison, "disque plein");
    EXPECT_EQ(contenu(cible), ancien);
}
