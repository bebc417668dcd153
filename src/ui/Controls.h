#pragma once

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace orv::ui {

// A raised command button that takes no focus: a 16 x 16 picture and a caption
// centred together, a set distance apart.
class CommandButton : public QToolButton {
  Q_OBJECT
public:
  CommandButton(const QString& caption, const QIcon& icon, const QColor& captionColor, int spacing,
               QWidget* parent = nullptr);
  QColor captionColor() const { return m_captionColor; }
  void setCaptionColor(const QColor& color);
  // The picture's dark ink drawn light, for a dark button face.
  void setLightInk(bool light);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QPixmap picture() const;

  QColor m_captionColor;
  int m_spacing;
  bool m_lightInk = false;
};

// A bordered static text that reports clicks: the colour swatch.
class ClickLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The removal-symbol box: a click selects its whole text (through the handler),
// and so does entering it from the keyboard.
class DelSymbolEdit : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
};

// The status line: read-only and, unlike a plain line edit, not selected on entry.
class StatusLine : public QLineEdit {
  Q_OBJECT
public:
  using QLineEdit::QLineEdit;
  // A note of the additions, ended with "…" where the line is too narrow. The
  // tooltip and a screen reader get `whole`, or else the note when it was cut.
  void setNote(const QString& note, const QString& whole);
  // The game's own status, as it is; the note's tooltip goes.
  void setStatus(const QString& status);

protected:
  void focusInEvent(QFocusEvent* event) override;
};

// A picture stretched to fill the control, proportions not kept. A JPEG source is
// decoded when first needed, so windows that stay hidden cost nothing at start-up;
// a damaged one leaves the control empty. Beside "name.jpg" a "name@2x.jpg" of
// double size may lie: it is drawn wherever the control has more device pixels
// than the plain picture (a high-density screen, a control stretched larger).
class Picture : public QWidget {
  Q_OBJECT
public:
  explicit Picture(QWidget* parent = nullptr) : QWidget(parent) {}
  void setJpegSource(const QString& path);
  // The plain picture.
  const QImage& image() const;
  // The picture drawn at this many device pixels.
  const QImage& imageFor(QSize pixels) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Source {
    QString path;
    QImage image;
    bool loaded = false;
  };
  const QImage& load(Source& source) const;

  mutable Source m_plain;
  mutable Source m_double;
  QPixmap m_scaled;
};

}  // namespace orv::ui
