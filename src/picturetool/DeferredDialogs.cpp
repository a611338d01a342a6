// Boxes of a run started without the graphical platform: each box is kept, answered the way closing it
// would answer it, and shown once the conversion is over.
#include "DeferredDialogs.h"

namespace mh::snapscale {

Dialogs::Answer DeferredDialogs::message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                                         QWidget*) {
  boxes_.append(Box{text, title, icon});
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
  }
}

bool DeferredDialogs::input(const QString&, const QString&, QString&, QWidget*) { return false; }
QString DeferredDialogs::openFile(const QString&, const QString&, const QString&, QWidget*) { return {}; }
QString DeferredDialogs::saveFile(const QString&, const QString&, const QString&, QWidget*) { return {}; }
QString DeferredDialogs::folder(const QString&, const QString&, QWidget*) { return {}; }
QColor DeferredDialogs::color(const QColor&, QWidget*) { return {}; }

void DeferredDialogs::showIn(Dialogs& target) const {
  for (const Box& box : boxes_) target.message(box.text, box.title, box.icon);
}

}  // namespace mh::snapscale
