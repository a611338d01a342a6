#pragma once
// One command of the main toolbar as the window holds it: its entry (the
// caption, the tooltips, the skin pictures, the gate), the handler that
// carries it out, and its state now: whether it may be clicked and the
// tooltip it shows. The toolbar's button shows that state; anything else
// runs or enables the command through it, by name (ToolbarCommands).
#include <QObject>
#include <QString>
#include <functional>

#include "ToolbarEntry.h"

namespace mh {

class ToolbarAction : public QObject {
  Q_OBJECT

 public:
  ToolbarAction(const ToolbarEntry& entry, QObject* parent);

  const ToolbarEntry& entry() const { return entry_; }
  ToolbarCommand command() const { return entry_.command; }
  QString caption() const { return QString::fromUtf8(entry_.caption); }
  // The entry's tooltip in a lock state.
  static QString toolTipOf(const ToolbarEntry& entry, bool locked);

  // The handler is the dispatcher's, handed in once it is made; a command
  // without one does nothing.
  void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  void runHandler() const;

  // A click runs the command only while it is enabled.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // The tooltip shown now (the lock state's).
  QString toolTip() const { return toolTip_; }
  void setToolTip(const QString& toolTip);
  // A skin picture to show on the button now.
  void showPicture(const QString& path) { emit pictureShown(path); }

 signals:
  void enabledChanged(bool enabled);
  void toolTipChanged(const QString& toolTip);
  void pictureShown(const QString& path);

 private:
  const ToolbarEntry& entry_;
  std::function<void()> handler_;
  bool enabled_ = true;
  QString toolTip_;
};

}  // namespace mh
