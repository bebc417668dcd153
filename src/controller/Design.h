#pragma once

#include "IMainWindow.h"

// The window's first look and its measures, named once for both front ends.
namespace orv::design {

// The client area the window is laid out for; the panel of controls keeps its
// width on the right, the board takes the rest.
inline constexpr int kWindowWidth = 512;
inline constexpr int kWindowHeight = 545;
inline constexpr int kPanelWidth = 255;
// The automatic zoom measures the board as 8 pixels taller than the window shows
// it, so that its last row and scroll bar stay whole.
inline constexpr int kBoardOverhang = 8;
inline constexpr int kBoardViewWidth = kWindowWidth - kPanelWidth;
inline constexpr int kBoardViewHeight = kWindowHeight + kBoardOverhang;

// The zoom is the cells' size in pixels; the board's font follows it.
inline constexpr int kZoomMin = 14;
inline constexpr int kZoomMax = 90;
inline constexpr int kFirstZoom = 24;
// The board's font in points: the cell's size less this.
inline constexpr int kFontBelowCell = 7;

// Light grey: red, green and blue all 228.
inline constexpr ColorRef kBoardColor = 0x00E4E4E4;
inline constexpr int kGridLineWidth = 1;
inline constexpr bool kShowGrid = true;
inline constexpr bool kAutoDelete = true;
inline constexpr bool kAutoZoom = true;
inline constexpr unsigned char kDelSymbol = 'X';

// The font dialog's first font, and the board's own until start-up's zoom and
// settings set it.
inline const FontSpec kDialogFont{"MS Sans Serif", 15, kNavy, true};
inline const FontSpec kBoardFont{"Arial", 15, kNavy, true};

}  // namespace orv::design
