#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;

// The notification-area icon of the main window. Without a notification area nothing is
// shown and the program goes on unaffected; the desktop's own re-creation of its panel is
// followed by Qt, so no re-adding is needed.
class TrayIcon : public QObject {
  Q_OBJECT
 public:
  explicit TrayIcon(QObject* parent = nullptr);

  // subAddTrayIcon: the ready picture and the ready tip (or the last state set).
  void add();
  // subRemoveTrayIcon.
  void remove();
  // Changes picture and tip in place.
  void setState(bool busy, const QString& tip);

  bool isShown() const;
  bool busy() const { return busy_; }
  QString tip() const { return tip_; }

 signals:
  void doubleClicked();
  void contextRequested();

 private:
  void apply();

  QSystemTrayIcon* icon_ = nullptr;
  bool busy_ = false;
  QString tip_;
};
