// Every caption of the windows built so far has its English and Spanish entry, so that the language
// box really switches them.
#include <QAbstractButton>
#include <QDirIterator>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "Commande.h"
#include "TempDir.h"
#include "common/TAideForm.h"
#include "common/TexteTraduit.h"
#include "common/BarreEtat.h"
#include "platform/camera/Camera.h"
#include "common/Traducteur.h"
#include "image/TBitmapForm.h"
#include "michelson/TMichelsonForm.h"
#include "michelson/TMichelsonHlp.h"
#include "optics/TOptiqueForm.h"
#include "shell/Dictionnaire.h"
#include "shell/Langues.h"
#include "shell/TImageFormMain.h"
#include "sound/TTestWavDlg.h"
#include "sound/TWaveForm.h"
#include "sound/TSpectreForm.h"
#include "sound/TSpectrogrammeForm.h"
#include "common/TSourceWebcamDlg.h"
#include "transfer/TConstanteDlg.h"
#include "video/TAideCodecDlg.h"
#include "video/TAviForm.h"
#include "video/TMovieForm.h"

using namespace movanu;
using namespace movanu::gui;

TEST(Traductions, ChaqueTexteDesFenetresAUneEntreeParLangue)
{
    Dictionnaire d;
    d.chargeRepertoire(MOVANU_TRADUCTIONS);
    ASSERT_TRUE(d.erreur().empty()) << d.erreur();
    movanu::test::DossierTemporaire dossier;
    std::vector<std::unique_ptr<QWidget>> fenetres;
    fenetres.push_back(std::make_unique<TImageFormMain>(
        Fabriques{}, QString::fromStdString(dossier / "movanu.INI"), QString::fromStdString(dossier.chemin())));
    fenetres.push_back(std::make_unique<TAviForm>());
    fenetres.push_back(std::make_unique<TMovieForm>());
    fenetres.push_back(std::make_unique<TOptiqueForm>());
    fenetres.push_back(std::make_unique<TBitmapForm>()); // with its axes dialog
    auto michelson = std::make_unique<TMichelsonForm>();
    new TMichelsonHlp(michelson.get());
    fenetres.push_back(std::move(michelson));
    auto son = std::make_unique<TWaveForm>();
    new TTestWavDlg(son.get()); // owned by the sound window, and walked with it
    fenetres.push_back(std::move(son));
    fenetres.push_back(std::make_unique<TSpectreForm>());
    fenetres.push_back(std::make_unique<TSpectrogrammeForm>());
    fenetres.push_back(std::make_unique<TAideForm>());
    fenetres.push_back(std::make_unique<TConstanteDlg>());
    fenetres.push_back(std::make_unique<TAideCodecDlg>());
    fenetres.push_back(std::make_unique<TSourceWebcamDlg>(std::vector<plateforme::WebcamTrouvee>{}, QString(), QSize()));
    // Numbers, units and names need no translation.
    const QRegularExpression sansMot("^[^A-Za-zÀ-ÿ]*([A-Za-zÀ-ÿ][^A-Za-zÀ-ÿ]*)?$");
    int textes = 0;
    for (const auto& f : fenetres) {
        for (const QString& t : TextesATraduire(f.get())) {
            if (sansMot.match(t).hasMatch()) {
                continue;
            }
            ++textes;
            for (int langue : {kLangueEspagnol, kLangueAnglais}) {
                EXPECT_TRUE(d.contient(langue, t.toStdString()))
                    << f->objectName().toStdString() << ", langue " << langue << " : « " << t.toStdString() << " »";
            }
        }
    }
    EXPECT_GT(textes, 60);
    // Two buttons of a window that differ in French differ in every language ("Sauver" and
    // "Enregistrer" side by side must not both read "Save").
    for (const auto& f : fenetres) {
        for (int langue : {kLangueEspagnol, kLangueAnglais}) {
            QMap<QString, QString> francaisDe;
            for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
                const QString fr = b->text().remove('&').trimmed();
                if (fr.isEmpty()) {
                    continue;
                }
                d.choisitLangue(langue);
                const QString traduction = QString::fromStdString(d.traduit(b->text().toStdString())).remove('&').trimmed();
                d.choisitLangue(kLangueAucune);
                const auto deja = francaisDe.constFind(traduction);
                EXPECT_TRUE(deja == francaisDe.constEnd() || *deja == fr)
                    << f->objectName().toStdString() << ", langue " << langue << " : « " << traduction.toStdString() << " » pour « "
                    << deja->toStdString() << " » et « " << fr.toStdString() << " »";
                francaisDe.insert(traduction, fr);
            }
        }
    }
}

// A language change retranslates captions and keeps what the program or the user put in the
// window since: the title's file name, the figures of a loaded sound (in the new language's words),
// the state of a connected camera's button, a value typed, a status text made in the previous
// language. Back in French, everything reads as before.
TEST(Traductions, ChangerDeLangueGardeEtatsEtValeurs)
{
    Dictionnaire d;
    d.chargeRepertoire(MOVANU_TRADUCTIONS);
    ASSERT_TRUE(d.erreur().empty()) << d.erreur();
    d.choisitLangue(kLangueFrancais);
    TTradForm::DefinitDictionnaire(&d);
    movanu::test::DossierTemporaire dossier;
    const QString la = QString::fromStdString(dossier / "la.wav");
    ASSERT_EQ(movanu::test::Execute("sox", {"-q", "-n", "-r", "22050", "-c", "1", "-b", "16", la, "synth", "0.5", "sine", "440"}), 0);
    const QString film = QString::fromStdString(dossier / "gris.mp4");
    ASSERT_EQ(movanu::test::Execute("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "color=gray:s=160x120:d=2:r=25", "-pix_fmt",
                                              "yuv420p", film}),
        0);
    {
        TWaveForm son;
        ASSERT_TRUE(son.ChargeWav(la));
        const QString fichier = son.FreqLabel->text();
        const QString duree = son.DureeTot->text();
        const QString titre = son.windowTitle();
        TMichelsonForm michelson;
        qputenv("MOVANU_CAMERA", film.toLocal8Bit());
        michelson.ConnectBtn->click();
        qunsetenv("MOVANU_CAMERA");
        ASSERT_TRUE(michelson.Camera() && michelson.Camera()->Connectee());
        // A measurement: a short run on the film.
        michelson.DialogueSource = [] { return false; };
        michelson.ConfigWebBtn->click();
        michelson.StartBtn->click();
        QTest::qWait(400);
        michelson.StopBtn->click();
        const int mesures = michelson.Modele.NbMesures;
        ASSERT_GT(mesures, 0);
        TBitmapForm bitmap;
        auto* saisie = bitmap.findChild<QLineEdit*>();
        if (saisie) {
            saisie->setText("7,5");
        }
        const auto traduit = [&](const char* francais) { return QString::fromStdString(d.traduit(francais)); };
        for (int langue : {kLangueAnglais, kLangueEspagnol, kLangueFrancais}) {
            d.choisitLangue(langue);
            for (TTradForm* f : TTradForm::Fenetres()) {
                f->Traduit();
            }
            SCOPED_TRACE(langue);
            EXPECT_EQ(son.FreqLabel->text(), traduit("Fech=%1 Hz ; %2 bits").arg(22050).arg(16));
            EXPECT_TRUE(son.windowTitle().endsWith("[la.wav]")) << son.windowTitle().toStdString();
            EXPECT_TRUE(son.windowTitle().startsWith(traduit("Lecture de fichier son pour Plotvexa")));
            EXPECT_TRUE(son.DureeTot->text().contains("0,50") || son.DureeTot->text().contains("0.50"));
            EXPECT_EQ(michelson.ConnectBtn->text().trimmed(), traduit("Déconnexion"));
            EXPECT_TRUE(michelson.Camera()->Connectee());
            EXPECT_EQ(michelson.Modele.NbMesures, mesures);
            EXPECT_TRUE(michelson.PlotvexaBtn->isEnabled());
            EXPECT_TRUE(michelson.StartBtn->isEnabled());
            EXPECT_FALSE(michelson.StopBtn->isEnabled());
            if (langue != kLangueAnglais) {
                // Made in English by the window as it worked, followed to this language.
                EXPECT_EQ(bitmap.StatusBar->panneau(0), traduit("Cliquer sur les points à repérer"));
            }
            if (saisie) {
                EXPECT_EQ(saisie->text(), "7,5");
            }
            if (langue == kLangueAnglais) {
                EXPECT_EQ(son.OpenFileBtn->text(), "Open");
                EXPECT_TRUE(son.FreqLabel->text().startsWith("Fs=")) << son.FreqLabel->text().toStdString();
                bitmap.StatusBar->setPanneau(0, TexteTraduit("Cliquer sur les points à repérer"));
                EXPECT_EQ(bitmap.StatusBar->panneau(0), "Click the points to mark");
            }
        }
        EXPECT_EQ(son.OpenFileBtn->text(), "Ouvrir");
        EXPECT_EQ(son.windowTitle(), titre);
        EXPECT_EQ(son.FreqLabel->text(), fichier);
        EXPECT_EQ(son.DureeTot->text(), duree);
        EXPECT_EQ(michelson.ConnectBtn->text().trimmed(), "Déconnexion");
        michelson.ConnectBtn->click(); // the button still does what it says
        EXPECT_FALSE(michelson.Camera()->Connectee());
        EXPECT_EQ(michelson.ConnectBtn->text().trimmed(), "Connexion");
    }
    TTradForm::DefinitDictionnaire(nullptr);
}

namespace {

struct Litteral {
    QString texte;   // decoded
    qsizetype debut; // position of the opening quote
};

// The string literals of C++ source `s`, in order, with their escapes decoded.
std::vector<Litteral> Litteraux(const QString& s)
{
    std::vector<Litteral> r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            i = s.indexOf('\n', i);
            if (i < 0) {
                break;
            }
        } else if (s[i] == '\'' ) {
            i = s.indexOf('\'', i + (s.mid(i + 1, 1) == "\\" ? 3 : 2));
            if (i < 0) {
                break;
            }
        } else if (s[i] == '"' && i > 0 && s[i - 1] == 'R') {
            i = s.indexOf(")\"", i); // raw strings here are patterns, not texts
            if (i < 0) {
                break;
            }
            ++i;
        } else if (s[i] == '"') {
            Litteral l{{}, i};
            for (++i; i < s.size() && s[i] != '"'; ++i) {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    ++i;
                    l.texte += s[i] == 'n' ? QChar('\n') : s[i] == 't' ? QChar('\t') : s[i];
                } else {
                    l.texte += s[i];
                }
            }
            r.push_back(l);
        }
    }
    return r;
}

} // namespace

// Texts that windows make as they work (button states, status texts, messages, dialog titles) go
// through the dictionary, and each has its English and Spanish entry. The sources are read: a
// French text handed straight to one of the calls that show text at run time is reported.
TEST(Traductions, TextesFaitsEnCoursDeRoute)
{
    Dictionnaire d;
    d.chargeRepertoire(MOVANU_TRADUCTIONS);
    ASSERT_TRUE(d.erreur().empty()) << d.erreur();
    const QRegularExpression appelAffichant(
        R"((QString|QStringLiteral|fromUtf8|tr|setText|setWindowTitle|setPanneau|setTexteSimple|showMessage|AfficheMessage|warning|critical|information|question|Confirme|ChoixFichier|PointsEffacesAcceptes|setLabelText|getOpenFileName|getSaveFileName|getExistingDirectory|getText|setTitle|setToolTip)\s*\($)");
    const QRegularExpression mot(R"(\p{L}{3,})");
    // Names that stay as they are in every language.
    const QStringList noms = {"Movanu", "Plotvexa", "Orvanel", "Twain", "index", "movanu", "movanu.hlp", "qtbase_",
        "JpegEchelleDlg", "Bitmap (*.bmp)", "item%1", "tab%1", "index.html"};
    int traduits = 0;
    QDirIterator it(MOVANU_SOURCES_FENETRES, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(f.readAll());
        const QString fichier = QFileInfo(chemin).fileName();
        for (const Litteral& l : Litteraux(source)) {
            // What comes before the literal on its line, and the call it is an argument of.
            const QString avant = source.left(l.debut);
            const qsizetype ligne = avant.count('\n') + 1;
            if (avant.endsWith("TexteTraduit(")) {
                ++traduits;
                for (int langue : {kLangueEspagnol, kLangueAnglais}) {
                    EXPECT_TRUE(d.contient(langue, l.texte.toStdString()))
                        << fichier.toStdString() << ":" << ligne << ", langue " << langue << " : « " << l.texte.toStdString() << " »";
                }
                continue;
            }
            if (!mot.match(l.texte).hasMatch() || noms.contains(l.texte)) {
                continue;
            }
            // The innermost open call at the literal.
            int profondeur = 0;
            qsizetype p = l.debut - 1;
            for (; p >= 0; --p) {
                if (source[p] == ')') {
                    ++profondeur;
                } else if (source[p] == '(') {
                    if (profondeur == 0) {
                        break;
                    }
                    --profondeur;
                } else if (source[p] == ';' || source[p] == '{' || source[p] == '}') {
                    p = -1;
                    break;
                }
            }
            if (p < 0) {
                continue;
            }
            const QString appel = source.mid(std::max<qsizetype>(0, p - 40), p - std::max<qsizetype>(0, p - 40) + 1);
            const auto m = appelAffichant.match(appel);
            EXPECT_FALSE(m.hasMatch()) << fichier.toStdString() << ":" << ligne << " : « " << l.texte.toStdString()
                                       << " » shown by " << m.captured(1).toStdString() << " without TexteTraduit";
        }
    }
    EXPECT_GT(traduits, 20);
}
