#include "UiConvert.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace orv::ui {

QColor ToQColor(ColorRef color) {
  const auto c = static_cast<std::uint32_t>(color);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

ColorRef FromQColor(const QColor& color) {
  return static_cast<ColorRef>(static_cast<std::uint32_t>(color.red()) |
                             (static_cast<std::uint32_t>(color.green()) << 8) |
                             (static_cast<std::uint32_t>(color.blue()) << 16));
}

int PointsToPixels(int points) {
  // Rounded as Windows' MulDiv(points, 96, 72) rounds, so sizes match the settings written there.
  return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

namespace {

// The family named when the machine has it, else its first installed substitute.
// Asked for an absent family first, Qt has fontconfig sort every installed font
// for fallbacks (milliseconds at start-up) before it tries the substitutes.
QString InstalledFamily(const QString& family) {
  static const QStringList installed = QFontDatabase::families();
  // Substitutes come back in lower case: the face keeps the database's spelling.
  const auto spelled = [](const QString& name) {
    const auto it = std::find_if(installed.begin(), installed.end(),
                                 [&](const QString& face) { return face.compare(name, Qt::CaseInsensitive) == 0; });
    return it == installed.end() ? QString() : *it;
  };
  QString result = spelled(family);
  for (const QString& substitute : QFont::substitutes(family))
    if (result.isEmpty()) result = spelled(substitute);
  return result.isEmpty() ? family : result;
}

}  // namespace

QFont PixelFont(const QString& family, int pixels, bool bold) {
  QFont font(InstalledFamily(family));
  font.setPixelSize(std::max(1, pixels));
  font.setBold(bold);
  return font;
}

QFont PointFont(const QString& family, int points, bool bold) {
  return PixelFont(family, PointsToPixels(points), bold);
}

QFont ToQFont(const FontSpec& wanted) {
  QFont font = PointFont(Q(wanted.name), wanted.size, wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  font.setStrikeOut(wanted.strikeOut);
  return font;
}

QFont ToDialogFont(const FontSpec& wanted) {
  QFont font(Q(wanted.name));
  font.setPointSize(std::max(1, wanted.size));
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setUnderline(wanted.underline);
  font.setStrikeOut(wanted.strikeOut);
  return font;
}

void MergeDialogFont(const QFont& chosen, FontSpec& wanted) {
  wanted.name = chosen.family().toStdString();
  if (chosen.pointSize() > 0)
    wanted.size = chosen.pointSize();
  else if (chosen.pixelSize() > 0)
    wanted.size = static_cast<int>(std::lround(chosen.pixelSize() * 72.0 / 96.0));
  wanted.bold = chosen.bold();
  wanted.italic = chosen.italic();
  wanted.underline = chosen.underline();
  wanted.strikeOut = chosen.strikeOut();
}

QIcon WindowIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addFile(QStringLiteral(":/orvenda-%1.png").arg(size), QSize(size, size));
  return icon;
}

void RegisterFontSubstitutes() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
  QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
}

QString QtNameFilter(const std::string& pipeFilter) {
  const QStringList parts = Q(pipeFilter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    if (description.endsWith(QLatin1Char(')')) && description.contains(QLatin1Char('(')))
      filters << description;
    else
      filters << QStringLiteral("%1 (%2)").arg(description, patterns);
  }
  return filters.join(QStringLiteral(";;"));
}

QString QtDefaultSuffix(const std::string& defaultExt) {
  QString suffix = Q(defaultExt);
  while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  return suffix;
}

}  // namespace orv::ui
