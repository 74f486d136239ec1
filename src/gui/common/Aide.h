// The help pages: HTML files in the folder "help/<help file name>/" beside the program.
#pragma once

#include <QString>

class QWidget;

namespace movanu::gui {

// The application's help file name ("movanu.hlp", "movanuEng.hlp", "movanuSpan.hlp").
void DefinitFichierAide(const QString& nom);
QString FichierAideCourant();

// Path of a help page ("index", "video"...) in the current help file, falling back on the French
// pages when the language has none; empty when no page exists.
QString PageAide(const QString& page);

// Shows the page in the help window, or says in French that it does not exist.
void OuvreAide(QWidget* parent, const QString& page);

} // namespace movanu::gui
