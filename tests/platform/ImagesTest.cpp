// Picture files as people bring them: a JPEG cut short, one declaring more pixels than the machine
// can hold, and a sound one.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/image/Images.h"

using namespace movanu;
using namespace movanu::plateforme;

TEST(Images, JpegCoupeTropGrandEtSain)
{
    QTemporaryDir dossier;
    QImage q(400, 300, QImage::Format_RGB888);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 400; ++x) {
            q.setPixelColor(x, y, QColor(x * 255 / 400, y * 255 / 300, (x * y) % 256));
        }
    }
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    ASSERT_TRUE(tampon.open(QIODevice::WriteOnly));
    ASSERT_TRUE(q.save(&tampon, "JPG", 90));
    auto ecrit = [&](const QString& nom, const QByteArray& octets) {
        QFile f(dossier.path() + "/" + nom);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
        return f.fileName();
    };

    ImageRvb image;
    QString erreur;
    bool abimee = true;
    ASSERT_TRUE(ChargeImageRvb(ecrit("sain.jpg", jpeg), image, &erreur, &abimee));
    EXPECT_FALSE(abimee);
    EXPECT_TRUE(erreur.isEmpty());

    // Cut at 60 %: what was read, and the damage said.
    ASSERT_TRUE(ChargeImageRvb(ecrit("coupe.jpg", jpeg.left(jpeg.size() * 6 / 10)), image, &erreur, &abimee));
    EXPECT_TRUE(abimee);
    EXPECT_TRUE(erreur.startsWith("Image endommagée")) << erreur.toStdString();
    EXPECT_EQ(image.largeur, 400);
    EXPECT_EQ(image.hauteur, 300);

    // The frame header made to declare 60000 x 60000 pixels: refused as too large, not as damaged.
    QByteArray geant = jpeg;
    const int sof = geant.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    for (int k : {5, 7}) { // height, then width, big-endian
        geant[sof + k] = static_cast<char>(60000 >> 8);
        geant[sof + k + 1] = static_cast<char>(60000 & 0xFF);
    }
    EXPECT_FALSE(ChargeImageRvb(ecrit("geant.jpg", geant), image, &erreur, &abimee));
    EXPECT_TRUE(erreur.startsWith("Image trop grande")) << erreur.toStdString();
    EXPECT_TRUE(erreur.contains("60000 × 60000")) << erreur.toStdString();
    EXPECT_EQ(image.largeur, 400); // the picture held is untouched

    EXPECT_TRUE(ExtensionsImages().contains("png"));
    EXPECT_TRUE(ExtensionsImages().contains("tiff"));
    EXPECT_TRUE(ExtensionsImages().contains("gif"));
}
