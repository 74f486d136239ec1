/*
 * Checks the constant dialog and the hand-over to Plotvexa without a Plotvexa running. The first
 * test fills the dialog's fields and reads back the strings built from them. The second makes the
 * launch fail and samples the override cursor, from a timer and from the message callback, while
 * TransfertPlotvexa runs. That call uses the globals FormDDE and ConstanteDlg, set beforehand to
 * local objects.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

#include "transfer/TConstanteDlg.h"
#include "transfer/TFormDDE.h"
#include "transfer/Transfert.h"

using namespace movanu::gui;

TEST(TConstanteDlg, ControlesEtParametre)
{
    TConstanteDlg d;
    EXPECT_EQ(d.windowTitle(), "Renseignements sur la page courante");
    EXPECT_EQ(d.NewPageCB->title(), "Données vers Plotvexa");
    EXPECT_EQ(d.NewPageIndex(), 0);
    EXPECT_EQ(d.NomConstEdit->maxLength(), 8);
    EXPECT_TRUE(d.AjouteParametre(',').empty());
    d.NomConstEdit->setText("g");
    d.UniteConstEdit->setText("m/s²");
    d.ValeurConstEdit->setText("9,81");
    EXPECT_EQ(d.AjouteParametre(','), (std::vector<std::string>{"", "g\t", "m/s²\t", "9,81\t"}));
    // Text that is not a number gives an empty list, even with name and unit filled in.
    d.ValeurConstEdit->setText("beaucoup");
    EXPECT_TRUE(d.AjouteParametre(',').empty());
    d.SetNewPageIndex(1);
    EXPECT_EQ(d.NewPageIndex(), 1);
}

// The busy pointer stays through the whole hand-over (the waits included); the failure message is
// answered with the normal pointer, and nothing stays overridden afterwards.
TEST(TransfertPlotvexa, CurseurOccupePendantToutLEnvoi)
{
    QTemporaryDir runtime;
    const QByteArray ancien = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8()); // no Plotvexa can answer here
    {
        TFormDDE dde("gui_tests_curseur");
        dde.ClientDDE.setCheminApplication("/chemin/inexistant/plotvexa");
        TConstanteDlg dlg;
        FormDDE = &dde;
        ConstanteDlg = &dlg;
        // Still empty if the callback never ran or no override was active, so the comparisons
        // below fail in both cases.
        std::optional<Qt::CursorShape> pendantAttente;
        std::optional<Qt::CursorShape> pendantMessage;
        QString message;
        auto forme = [] {
            return QApplication::overrideCursor() ? std::optional(QApplication::overrideCursor()->shape()) : std::nullopt;
        };
        dde.AfficheMessage = [&](const QString& m) {
            message = m;
            pendantMessage = forme();
        };
        // Queued before the blocking call: it fires once an event loop runs and accepts the
        // dialog, which nobody else would answer.
        QTimer::singleShot(0, &dlg, [&] { dlg.accept(); });
        QTimer::singleShot(400, &dlg, [&] { pendantAttente = forme(); }); // inside the 1000 ms wait
        EXPECT_TRUE(TransfertPlotvexa(nullptr, [](const movanu::EnTeteTransfert&) { return std::string("t\n1\n"); }, true));
        EXPECT_EQ(message, "Impossible de lancer Plotvexa");
        EXPECT_EQ(pendantAttente, Qt::WaitCursor);
        EXPECT_EQ(pendantMessage, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The globals point at locals of this block, so they are cleared before those are
        // destroyed.
        FormDDE = nullptr;
        ConstanteDlg = nullptr;
    }
    qputenv("XDG_RUNTIME_DIR", ancien);
}
