#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "transfer/TConstanteDlg.h"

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
    d.ValeurConstEdit->setText("beaucoup");
    EXPECT_TRUE(d.AjouteParametre(',').empty());
    d.SetNewPageIndex(1);
    EXPECT_EQ(d.NewPageIndex(), 1);
}
