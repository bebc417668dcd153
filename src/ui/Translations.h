#pragma once

#include <QString>

namespace orv::ui {

// Loads Qt's own Russian texts (qtbase_ru) for the standard dialogs and buttons:
// from Qt's translations folder, else from a "translations" folder beside the
// program, where a Windows package puts them. Returns the file loaded, or empty.
QString InstallQtTranslations();

}  // namespace orv::ui
