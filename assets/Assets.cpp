/*
 * Turns a button's name into an icon backed by two Qt resource images.
 */
#include "Assets.h"

#include <QSize>

namespace orv::assets {

QIcon buttonIcon(const QString& name) {
  QIcon icon;
  // "save" gives :/btn-save.png here and :/btn-save-disabled.png below.
  icon.addFile(QStringLiteral(":/btn-%1.png").arg(name), QSize(16, 16), QIcon::Normal);
  icon.addFile(QStringLiteral(":/btn-%1-disabled.png").arg(name), QSize(16, 16), QIcon::Disabled);
  return icon;
}

}  // namespace orv::assets
