// The launcher: one large button per measuring tool, one small button per default directory.
#pragma once

#include <QMap>
#include <QPointer>
#include <functional>
#include <optional>

#include "common/TTradForm.h"
#include "shell/Dictionnaire.h"
#include "shell/Outils.h"
#include "shell/Repertoires.h"

class QComboBox;
class QPushButton;
class QToolButton;

namespace movanu::gui {

class TAboutBox;

class TImageFormMain : public TTradForm {
    Q_OBJECT
public:
    // `nomFichierIni` empty: the executable's path with ".INI". `repertoireTraductions` empty: the
    // program's folder.
    explicit TImageFormMain(
        Fabriques fabriques = FabriquesMovanu(), const QString& nomFichierIni = {}, const QString& repertoireTraductions = {});
    ~TImageFormMain() override;

    const Repertoires& repertoires() const { return repertoires_; }
    QWidget* fenetreOutil(Outil outil) const { return fenetres_.value(outil); }
    QPushButton* boutonOutil(Outil outil) const;

    // Opens each file in the tool that reads its extension; returns one French line for each file
    // that could not be opened, naming it and saying why.
    QStringList OuvreFichiers(const QStringList& fichiers, std::optional<Outil> impose = std::nullopt);
    // The message box text for those lines (singular for one file).
    static QString MessageFichiersRefuses(const QStringList& refus);

    // The folder dialog; nullopt when the user cancels. Replaced by tests.
    std::function<std::optional<QString>(QWidget* parent, const QString& initial)> ChoixRepertoire;
    // Looks the analysis program up again after its directory changed (set by the transfer channel).
    std::function<void(const std::string& repertoirePlotvexa)> CherchePlotvexa;

    QPushButton* InterfBtn = nullptr;
    QPushButton* BmpBtn = nullptr;
    QPushButton* AviBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* WavBtn = nullptr;
    QPushButton* MichelsonBtn = nullptr;
    QPushButton* AboutBtn = nullptr;
    QPushButton* ExitBtn = nullptr;
    QToolButton* InterfButton = nullptr;
    QToolButton* BmpButton = nullptr;
    QToolButton* AviButton = nullptr;
    QToolButton* WavButton = nullptr;
    QToolButton* PlotvexaBtn = nullptr;
    QComboBox* LangueCB = nullptr;
    TAboutBox* AboutBox = nullptr;

    Dictionnaire Dictionary;

public slots:
    void InterfBtnClick();
    void BmpBtnClick();
    void AviBtnClick();
    void Button1Click();
    void WavBtnClick();
    void MichelsonBtnClick();
    void AboutBtnClick();
    void ExitBtnClick();
    void AviButtonClick();
    void LangueCBChange(int index);
    void DictionaryLanguageChange();
    void ApplicationActivate(Qt::ApplicationState etat);

protected:
    // ApplicationHint: the long part of a hint goes to the active tool window's status bar.
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    QString PageAide() const override;

private:
    void FormCreate(const QString& nomFichierIni, const QString& repertoireTraductions);
    void creeControles();
    void ajusteTaille();
    void ouvreOutil(Outil outil);
    std::string* champDe(QObject* bouton);

    Fabriques fabriques_;
    Repertoires repertoires_;
    QMap<Outil, QPointer<QWidget>> fenetres_;
};

} // namespace movanu::gui
