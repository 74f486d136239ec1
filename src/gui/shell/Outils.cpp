#include "shell/Outils.h"

namespace movanu::gui {

Fabriques FabriquesMovanu()
{
    Fabriques f;
    return f;
}

} // namespace movanu::gui
