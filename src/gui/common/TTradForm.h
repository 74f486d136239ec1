// Base of every translated window: a top-level window owned by the launcher, translated through the
// launcher's dictionary when created and again whenever the language changes.
#pragma once

#include <QMainWindow>

namespace movanu {
class Dictionnaire;
}

namespace movanu::gui {

class TTradForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TTradForm(QWidget* proprietaire = nullptr);
    ~TTradForm() override;

    // The launcher's dictionary, shared by every translated window (may be null in tests).
    static void DefinitDictionnaire(const Dictionnaire* dictionnaire);
    static const Dictionnaire* Dictionary();

    // Translates this window; derived windows call it once their controls exist. Failures are ignored.
    void Traduit();
    // The same for a dialog made after the window (the language may have changed since).
    static void TraduitDialogue(QWidget* dialogue);

    // Every translated window that exists now, in creation order.
    static QList<TTradForm*> Fenetres();

    // The hint of the control under the pointer, which the launcher hands to the active window:
    // a tool window shows it in its status bar, the others leave it.
    virtual void MontreIndication(const QString& /*texte*/) { }
    // The program came back to the foreground with this window active.
    virtual void RevientAuPremierPlan() { }

protected:
    // Rewrites the texts that show the window's state (a sound's figures, a title with its file)
    // in the new language; called after each translation.
    virtual void TextesDEtat() { }
    // The help page shown by F1 ("index" by default).
    virtual QString PageAide() const;
    // Nearly the whole screen: a tool window as large as the screen allows, that still fits it.
    void OccupeEcran();
    // For the destructors of windows with members: the children still live after the members are
    // gone (a box that loses the focus as the window goes still signals), so their signals to the
    // window are cut first.
    void DebrancheEnfants();
};

} // namespace movanu::gui
