#include "common/Traducteur.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include "common/Hint.h"
#include "shell/Dictionnaire.h"

namespace movanu::gui {

namespace {

class Passe {
public:
    // With `collecte`, the French texts are gathered and nothing is changed.
    explicit Passe(const Dictionnaire* d, QStringList* collecte = nullptr)
        : d_(d)
        , collecte_(collecte)
    { }

    QString traduit(const QString& francais) const
    {
        if (francais.isEmpty()) {
            return francais;
        }
        return QString::fromStdString(d_->traduit(francais.toStdString()));
    }

    // The French text of `o`'s property `nom` is remembered on first sight, with what translation
    // last wrote there. A text that differs from what translation wrote was set since by the
    // program or the user (a file name in a title, "Déconnexion" on a button, a value typed): it
    // becomes the text to translate, so that a language change keeps every state and value.
    template <typename Lire, typename Ecrire> void propriete(QObject* o, const QString& nom, Lire lire, Ecrire ecrire)
    {
        const QByteArray cleFrancais = ("fr:" + nom).toUtf8();
        const QByteArray cleEcrit = ("tr:" + nom).toUtf8();
        const QVariant memorise = o->property(cleFrancais.constData());
        const QVariant ecrit = o->property(cleEcrit.constData());
        const QString actuel = lire();
        QString francais = memorise.toString();
        if (!memorise.isValid() || (ecrit.isValid() && actuel != ecrit.toString())) {
            francais = actuel;
            if (!collecte_) {
                o->setProperty(cleFrancais.constData(), francais);
            }
        }
        if (collecte_) {
            if (!francais.isEmpty() && !collecte_->contains(francais)) {
                collecte_->append(francais);
            }
            return;
        }
        const QString t = traduit(francais);
        ecrire(t);
        o->setProperty(cleEcrit.constData(), t);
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
    for (QObject* o : fenetre->findChildren<QObject*>()) {
        passe.objet(o);
    }
}

} // namespace movanu::gui
