// The program's icon in the desktop's notification area, which brings the main window back.
#include "TrayIcon.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

namespace mh {

TrayIcon::TrayIcon(QWidget& window) : window_(window) {}

TrayIcon::~TrayIcon() { remove(); }

bool TrayIcon::isAvailable() const {
  // This is true only while the icon exists, is shown, and the desktop has a tray. remove() only
  // hides the icon, so after it this is false.
  return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::add(const QString& tip) {
  // The tip is kept even without a tray, so toolTip() still reports it.
  tip_ = tip;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  // The icon is made once and reused by later calls. Parented to this object, it is deleted with
  // it.
  if (!icon_) {
    QIcon picture = window_.windowIcon();
    if (picture.isNull()) picture = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    icon_ = new QSystemTrayIcon(picture, this);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
      // Only Trigger, the plain click, brings the window back. Other activations do nothing.
      if (reason == QSystemTrayIcon::Trigger) bringBack();
    });
  }
  icon_->setToolTip(tip);
  icon_->show();
}

void TrayIcon::remove() {
  if (icon_) icon_->hide();
}

void TrayIcon::hideToTray() {
  if (isAvailable()) {
    window_.hide();
  } else if (!window_.isMinimized()) {
    window_.showMinimized();
  }
}

void TrayIcon::bringBack() {
  // A minimised window is restored first; show and raise alone would leave it minimised.
  if (window_.isMinimized()) window_.showNormal();
  window_.show();
  window_.raise();
  window_.activateWindow();
}

}  // namespace mh
