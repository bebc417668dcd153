#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <string>

#include "IMainWindow.h"

namespace orv::ui {

// The application's title: the caption of its information and error boxes.
inline const QString kAppTitle = QStringLiteral("Орвенда");

inline QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// ColorRef is 0x00BBGGRR: red in the low byte.
QColor ToQColor(ColorRef color);
ColorRef FromQColor(const QColor& color);

// Font sizes are points at 96 dots per inch; converting to pixels ourselves keeps
// the look independent of the screen's reported resolution.
int PointsToPixels(int points);
QFont PixelFont(const QString& family, int pixels, bool bold = false);
QFont PointFont(const QString& family, int points, bool bold = false);

// The board's font as Qt draws it (size in pixels) and as the font dialog shows it
// (size in points). The colour is not part of a QFont.
QFont ToQFont(const FontSpec& font);
QFont ToDialogFont(const FontSpec& font);
// The dialog's choice merged into font: face, size and style; colour and the
// character-set and pitch flags stay.
void MergeDialogFont(const QFont& chosen, FontSpec& font);

// The program's icon in the sizes title bars and task bars use, decoded at once;
// the large sizes are left out, since the window system takes every size an icon
// has when a window is mapped. Set once for the application: the main window and
// the message boxes take it from there.
QIcon WindowIcon();

// The old Windows faces the settings name (MS Sans Serif, Arial) stand in for
// metric-compatible ones installed here.
void RegisterFontSubstitutes();

// "Description|*.a;*.b|..." to Qt's "Description (*.a *.b);;...". A description
// that already names its patterns in brackets is kept as it is.
QString QtNameFilter(const std::string& pipeFilter);
// "*.Orv" or "Orv" -> "Orv".
QString QtDefaultSuffix(const std::string& defaultExt);

}  // namespace orv::ui
