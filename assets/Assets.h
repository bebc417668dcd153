#pragma once

// The pictures the windows show, built into the program as Qt resources.
// Images load without a QGuiApplication; icons need one (offscreen is enough).
// A picture that cannot be read comes back null rather than throwing: a
// missing picture must never stop the game.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

namespace orv::assets {

// The 16 x 16 pictures of the six command buttons and of the close button of TWinBox.
enum class ButtonPicture { Font, Save, Load, New, About, Help, Close };

// With the background transparent; disabled gives the grey, embossed look.
QImage buttonPicture(ButtonPicture which, bool disabled = false);
// Both looks in one icon (QIcon::Normal and QIcon::Disabled), for a QToolButton or QPushButton.
QIcon buttonIcon(ButtonPicture which);

QImage playPicture();   // PlayImage: 17 x 16, a green triangle pointing right
QImage pausePicture();  // PauseImage: 13 x 16, two yellow upright bars

QIcon applicationIcon();  // 32 x 32 and 16 x 16; also TWinBox's icon
QIcon aboutIcon();        // TAboutBox
QIcon helpIcon();         // THelpBox

QImage coverPicture();  // hrrr: 253 x 550, the player is taking a rest
QImage aboutPicture();  // TAboutBox's Image1: 165 x 200
QImage winPicture();    // TWinBox's Image1: 692 x 480; keep BitBtn1 at (56, 440)

// Decodes a JPEG with libjpeg; a null image for anything that is not a whole, readable JPEG.
QImage decodeJpeg(const QByteArray& data);

// Reads a bitmap as the window platform shows it on a button: the colour of
// its lower-left pixel is transparent. Null when the file cannot be read.
QImage loadBitmap(const QString& path);

// The resource path of each file, for code that wants the bytes themselves.
QString buttonPicturePath(ButtonPicture which, bool disabled = false);
inline const QString kPlayPath = QStringLiteral(":/orvenda/bitmaps/play.bmp");
inline const QString kPausePath = QStringLiteral(":/orvenda/bitmaps/pause.bmp");
inline const QString kApplicationIconPath = QStringLiteral(":/orvenda/icons/orvenda.ico");
inline const QString kAboutIconPath = QStringLiteral(":/orvenda/icons/about.ico");
inline const QString kHelpIconPath = QStringLiteral(":/orvenda/icons/help.ico");
inline const QString kCoverPath = QStringLiteral(":/orvenda/pictures/cover.jpg");
inline const QString kAboutPicturePath = QStringLiteral(":/orvenda/pictures/about.jpg");
inline const QString kWinPicturePath = QStringLiteral(":/orvenda/pictures/win.jpg");

}  // namespace orv::assets
