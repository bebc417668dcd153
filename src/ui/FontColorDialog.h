#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QToolButton;

namespace orv::ui {

// The board's font and the colour of its digits in one dialog: Qt's font chooser
// has no colour, and digits in a fixed navy are unreadable on a dark background.
class FontColorDialog : public QDialog {
  Q_OBJECT
public:
  FontColorDialog(const QFont& font, const QColor& color, QWidget* parent = nullptr);

  QFont currentFont() const;
  QColor currentColor() const { return m_color; }
  void setCurrentColor(const QColor& color);
  QFontDialog* fontChooser() const { return m_fonts; }
  QToolButton* colorButton() const { return m_colorButton; }

private:
  void chooseColor();

  QFontDialog* m_fonts;
  QToolButton* m_colorButton;
  QColor m_color;
};

}  // namespace orv::ui
