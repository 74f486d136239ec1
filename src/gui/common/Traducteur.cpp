#include "common/Traducteur.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <utility>

#include "common/Hint.h"
#include "shell/Dictionnaire.h"
#include "shell/Langues.h"

namespace movanu::gui {

namespace {

class Passe {
public:
    // With `collecte`, the French texts are gathered and nothing is changed.
    explicit Passe(const Dictionnaire* d, QStringList* collecte = nullptr)
        : d_(d)
        , collecte_(collecte)
    { }

    // A trailing " [name]" (the file in a window's title) is kept as it stands.
    static std::pair<QString, QString> separeNom(const QString& texte)
    {
        static const QRegularExpression nom(R"(^(.*\S)( \[[^\[\]]*\])$)");
        const auto m = nom.match(texte);
        return m.hasMatch() ? std::pair{m.captured(1), m.captured(2)} : std::pair{texte, QString()};
    }

    QString traduit(const QString& francais) const
    {
        if (francais.isEmpty()) {
            return francais;
        }
        const auto [texte, nom] = separeNom(francais);
        return QString::fromStdString(d_->traduit(texte.toStdString())) + nom;
    }

    // The French text behind a text the program showed in language `langue` since the last pass
    // (a translated state or message); the text itself when it is no translation (a value, a name).
    QString original(const QString& actuel, int langue) const
    {
        if (!d_ || langue == kLangueFrancais || langue == kLangueAucune) {
            return actuel;
        }
        const auto [texte, nom] = separeNom(actuel);
        if (d_->contient(langue, texte.toStdString())) {
            return actuel; // already French ("Stop" is French and English)
        }
        const auto francais = d_->original(langue, texte.toStdString());
        return francais ? QString::fromStdString(*francais) + nom : actuel;
    }

    // The French text of `o`'s property `nom` is remembered on first sight, with what translation
    // last wrote there and in which language. A text that differs from what translation wrote was
    // set since by the program or the user (a file name in a title, "Déconnexion" on a button, a
    // value typed): its French original becomes the text to translate, so that a language change
    // keeps every state and value.
    template <typename Lire, typename Ecrire> void propriete(QObject* o, const QString& nom, Lire lire, Ecrire ecrire)
    {
        const QByteArray cleFrancais = ("fr:" + nom).toUtf8();
        const QByteArray cleEcrit = ("tr:" + nom).toUtf8();
        const QByteArray cleLangue = ("lg:" + nom).toUtf8();
        const QVariant memorise = o->property(cleFrancais.constData());
        const QVariant ecrit = o->property(cleEcrit.constData());
        const QString actuel = lire();
        QString francais = memorise.toString();
        if (!memorise.isValid() || (ecrit.isValid() && actuel != ecrit.toString())) {
            // On first sight, the text was made in the current language (a window made while
            // English is chosen sets its states through the dictionary too).
            const QVariant langue = o->property(cleLangue.constData());
            francais = original(actuel, langue.isValid() ? langue.toInt() : d_ ? d_->langue() : kLangueFrancais);
            if (!collecte_) {
                o->setProperty(cleFrancais.constData(), francais);
            }
        }
        if (collecte_) {
            const QString texte = separeNom(francais).first;
            if (!texte.isEmpty() && !collecte_->contains(texte)) {
                collecte_->append(texte);
            }
            return;
        }
        const QString t = traduit(francais);
        ecrire(t);
        o->setProperty(cleEcrit.constData(), t);
        o->setProperty(cleLangue.constData(), d_->langue());
    }

    void objet(QObject* o)
    {
        if (auto* w = qobject_cast<QWidget*>(o)) {
            if (w->isWindow()) {
                propriete(
                    w, "title", [&] { return w->windowTitle(); }, [&](const QString& t) { w->setWindowTitle(t); });
            }
            if (w->property(kProprieteHint).isValid()) {
                propriete(
                    w, "hint", [&] { return w->property(kProprieteHint).toString(); },
                    [&](const QString& t) {
                        w->setToolTip(PartieCourte(t));
                        w->setStatusTip(PartieLongue(t));
                    });
            }
        }
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            propriete(
                b, "text", [&] { return b->text(); }, [&](const QString& t) { b->setText(t); });
        } else if (auto* l = qobject_cast<QLabel*>(o)) {
            propriete(
                l, "text", [&] { return l->text(); }, [&](const QString& t) { l->setText(t); });
        } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
            propriete(
                g, "text", [&] { return g->title(); }, [&](const QString& t) { g->setTitle(t); });
        } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
            propriete(
                e, "text", [&] { return e->text(); }, [&](const QString& t) { e->setText(t); });
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(o)) {
            propriete(
                pe, "text", [&] { return pe->toPlainText(); }, [&](const QString& t) {
                    if (t != pe->toPlainText()) {
                        pe->setPlainText(t); // (which makes a new document)
                    }
                });
        } else if (auto* c = qobject_cast<QComboBox*>(o)) {
            for (int i = 0; i < c->count(); ++i) {
                propriete(
                    c, QString("item%1").arg(i), [&] { return c->itemText(i); }, [&](const QString& t) { c->setItemText(i, t); });
            }
        } else if (auto* lw = qobject_cast<QListWidget*>(o)) {
            for (int i = 0; i < lw->count(); ++i) {
                QListWidgetItem* it = lw->item(i);
                propriete(
                    lw, QString("item%1").arg(i), [&] { return it->text(); }, [&](const QString& t) { it->setText(t); });
            }
        } else if (auto* tw = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tw->count(); ++i) {
                propriete(
                    tw, QString("tab%1").arg(i), [&] { return tw->tabText(i); }, [&](const QString& t) { tw->setTabText(i, t); });
            }
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            propriete(
                m, "title", [&] { return m->title(); }, [&](const QString& t) { m->setTitle(t); });
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            propriete(
                a, "text", [&] { return a->text(); }, [&](const QString& t) { a->setText(t); });
            if (a->property(kProprieteHint).isValid()) {
                propriete(
                    a, "hint", [&] { return a->property(kProprieteHint).toString(); },
                    [&](const QString& t) {
                        a->setToolTip(PartieCourte(t));
                        a->setStatusTip(PartieLongue(t));
                    });
            }
        }
    }

private:
    const Dictionnaire* d_;
    QStringList* collecte_;
};

} // namespace

QStringList TextesATraduire(QWidget* fenetre)
{
    QStringList textes;
    Passe passe(nullptr, &textes);
    passe.objet(fenetre);
    for (QObject* o : fenetre->findChildren<QObject*>()) {
        passe.objet(o);
    }
    return textes;
}

void TraduitFenetre(QWidget* fenetre, const Dictionnaire& dictionnaire)
{
    Passe passe(&dictionnaire);
    passe.objet(fenetre);
    // A text written may replace children (a text box's document): those gone are skipped.
    QList<QPointer<QObject>> enfants;
    for (QObject* o : fenetre->findChildren<QObject*>()) {
        enfants.append(o);
    }
    for (const QPointer<QObject>& o : enfants) {
        if (o) {
            passe.objet(o);
        }
    }
}

} // namespace movanu::gui
