#include "Assets.h"

#include <QSize>

namespace orv::assets {

QIcon windowIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/orvenda-%1.png").arg(size), QSize(size, size));
  return icon;
}

QIcon buttonIcon(const QString& name) {
  QIcon icon;
  icon.addFile(QStringLiteral(":/btn-%1.png").arg(name), QSize(16, 16), QIcon::Normal);
  icon.addFile(QStringLiteral(":/btn-%1-disabled.png").arg(name), QSize(16, 16), QIcon::Disabled);
  return icon;
}

}  // namespace orv::assets
