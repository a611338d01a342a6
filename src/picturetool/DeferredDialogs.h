#pragma once
// Boxes of a run that was started without the graphical platform (a
// conversion asked to show no result box, as other programs start the tool):
// each box is kept, answered the way closing it would answer it (Ok, No or
// Cancel), and shown once the conversion is over. Prompts and pickers count
// as cancelled; such a run asks none.
#include <QList>

#include "platform/Dialogs.h"

namespace mh::snapscale {

class DeferredDialogs : public Dialogs {
 public:
  struct Box {
    QString text;
    QString title;
    Icon icon = Icon::None;
  };

  Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, QWidget* parent) override;
  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override;
  QString openFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString saveFile(const QString& title, const QString& startPath, const QString& filter, QWidget* parent) override;
  QString folder(const QString& title, const QString& startPath, QWidget* parent) override;
  QColor color(const QColor& initial, QWidget* parent) override;

  const QList<Box>& boxes() const { return boxes_; }
  // Shows the kept boxes, in order, through target.
  void showIn(Dialogs& target) const;

 private:
  QList<Box> boxes_;
};

}  // namespace mh::snapscale
