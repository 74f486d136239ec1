// What the desktop tells us: locale, program folder, and opening pages in the browser.
#pragma once

#include <QString>

namespace movanu::plateforme {

// A program that opens windows needs a display; Qt would abort without one. Prints one French
// line on standard error and returns false when there is none.
bool AffichageDisponible(const char* programme);

// The user's decimal separator, as one character ('.' when the locale's is not a single byte).
char SeparateurDecimal();

// The locale's name, such as "fr_FR".
QString CodeLocale();

// The running program's folder.
QString RepertoireProgramme();

// Where the help pages ("help/") and translations lie: the program's folder in a build tree, else
// "../share/movanu" beside the program's "bin" folder (an installed tree).
QString RepertoireRessources();

// The settings file of program `nomProgramme`: beside the program when its folder is writable,
// else $XDG_CONFIG_HOME/movanu/<nomProgramme>.INI, started from the copy beside the program when
// that one exists and the user has none yet.
QString FichierReglages(const QString& nomProgramme);

// The folder for working files (a recording): the program's folder when writable, else the user's
// data folder ($XDG_DATA_HOME/movanu), created when missing.
QString RepertoireTravail();

// The per-user file that stands for the registry: sections named after the keys
// ("Software\Plotvexa"), values as keys ("Path").
QString FichierRegistre();

// The user's documents folder (the XDG one).
QString RepertoireDocuments();

} // namespace movanu::plateforme
