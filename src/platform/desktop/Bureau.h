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

// Opens a local HTML page or a web address in the user's browser; false when none could.
bool OuvrePage(const QString& cheminOuAdresse);

// The per-user file that stands for the registry: sections named after the keys
// ("Software\Plotvexa"), values as keys ("Path").
QString FichierRegistre();

// The user's documents folder (the XDG one).
QString RepertoireDocuments();

} // namespace movanu::plateforme
