#pragma once

#include <QIcon>
#include <QString>

namespace orv::assets {

// A command button's picture by name ("font", "save", "load", "new", "about", "help"),
// with its normal and disabled looks.
QIcon buttonIcon(const QString& name);

}  // namespace orv::assets
