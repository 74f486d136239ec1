/*
 * Keeps one list of the live translated windows and one dictionary pointer shared by them all, and
 * translates windows through that pointer. A window enters the list in its constructor and leaves
 * it in its destructor. Traduit replaces the fixed texts first, then calls TextesDEtat so that a
 * derived window can rewrite the texts that depend on its state.
 */
#include "common/TTradForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "common/Aide.h"
#include "common/Traducteur.h"
#include "shell/Dictionnaire.h"

namespace movanu::gui {

namespace {
const Dictionnaire* dictionnaire = nullptr;

QList<QPointer<TTradForm>>& fenetres()
{
    static QList<QPointer<TTradForm>> liste;
    return liste;
}
} // namespace

TTradForm::TTradForm(QWidget* proprietaire)
    : QMainWindow(proprietaire, Qt::Window)
{
    fenetres().append(this);
    auto* aide = new QAction(this);
    aide->setShortcut(QKeySequence::HelpContents);
    aide->setShortcutContext(Qt::WindowShortcut);
    addAction(aide);
    connect(aide, &QAction::triggered, this, [this] { OuvreAide(this, PageAide()); });
}

TTradForm::~TTradForm()
{
    fenetres().removeAll(QPointer<TTradForm>(this));
    // Entries whose window is already gone have become null and are swept out in the same pass.
    fenetres().removeAll(QPointer<TTradForm>());
}

void TTradForm::DefinitDictionnaire(const Dictionnaire* d)
{
    // Only the address is kept: the dictionary must stay alive for as long as windows may be
    // translated.
    dictionnaire = d;
}

const Dictionnaire* TTradForm::Dictionary()
{
    return dictionnaire;
}

void TTradForm::Traduit()
{
    TraduitDialogue(this);
    TextesDEtat();
}

void TTradForm::TraduitDialogue(QWidget* dialogue)
{
    if (!dictionnaire) {
        return;
    }
    try {
        TraduitFenetre(dialogue, *dictionnaire);
    } catch (...) {
        // A translation problem must never stop a window from opening.
    }
}

QList<TTradForm*> TTradForm::Fenetres()
{
    QList<TTradForm*> r;
    for (const auto& f : fenetres()) {
        if (f) {
            r.append(f.data());
        }
    }
    return r;
}

void TTradForm::DebrancheEnfants()
{
    for (QObject* enfant : findChildren<QObject*>()) {
        // findChildren goes down through every level, so signals from nested controls are cut too.
        enfant->disconnect(this);
    }
}

void TTradForm::OccupeEcran()
{
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        resize(ecran->availableGeometry().size() * 0.95);
    } else {
        resize(1300, 700);
    }
}

QString TTradForm::PageAide() const
{
    return QStringLiteral("index");
}

} // namespace movanu::gui
