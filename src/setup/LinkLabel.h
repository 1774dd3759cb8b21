#pragma once

#include <QLabel>

// A link of the information dialogs: bold underlined blue text, red while a mouse button is
// held on it, with a pointer of its own (an arrow with an envelope for mail, with "www" for
// web addresses). A click follows the release, so the link is blue again when it opens.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  enum class Kind { Mail, Web };
  LinkLabel(const QString& text, Kind kind, QWidget* parent = nullptr, double pointSize = 8.25);

  QColor textColour() const;

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void setTextColour(const QColor& colour);
};

// The two link pointers: 32 x 32, two colours, hot spot at the arrow's tip.
QCursor linkCursor(LinkLabel::Kind kind);
