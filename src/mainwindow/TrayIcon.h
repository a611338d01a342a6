#pragma once
// The program's icon in the desktop's notification area. A left click on it
// brings the main window back and to the front. Putting the window away hides
// it only where such an icon can be shown; on a desktop without a tray the
// window is minimised instead, so the task bar can always bring it back.
#include <QObject>
#include <QString>

class QSystemTrayIcon;
class QWidget;

namespace mh {

class TrayIcon : public QObject {
  Q_OBJECT

 public:
  explicit TrayIcon(QWidget& window);
  ~TrayIcon() override;

  // The desktop offers a notification area and the icon is in it.
  bool isAvailable() const;
  // Puts the icon with its tooltip into the notification area (when there is one).
  void add(const QString& tip);
  // Removes the icon.
  void remove();
  // Hides the window where the icon can bring it back, otherwise minimises it.
  void hideToTray();
  // Shows the window and brings it to the front.
  void bringBack();

  QString toolTip() const { return tip_; }

 private:
  QWidget& window_;
  QSystemTrayIcon* icon_ = nullptr;
  QString tip_;
};

}  // namespace mh
