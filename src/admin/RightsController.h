#pragma once
// What the rights dialog RightsDialog does, free of widgets: it lists the
// reservable actions with their state in the rights table and writes the
// operator's decisions back.
#include <QList>
#include <QString>

namespace mh::admin {

struct RightsItem {
  QString action;
  bool reserved = true;  // ticked: reserved to privileged operators
};

class RightsController {
 public:
  // Loading: removes rows that share an ID2 (all but the lowest ID), then
  // lists the lines of billcan.txt, each ticked unless the rights table opens
  // it. Returns false after telling the user when the list file or the main
  // database cannot be read.
  bool load();

  QList<RightsItem>& items() { return items_; }
  const QList<RightsItem>& items() const { return items_; }

  // "确定": gives every listed action a new row identity and its decision,
  // noting setterLabel ("设置者:" and the name) and the time, all in one
  // transaction, then reports how many items were set. Returns false after
  // telling the user when the database could not be written (nothing is
  // changed then).
  bool confirm(const QString& setterLabel);

  // The report shown after a confirmation.
  static QString summary(int items, int reserved);

 private:
  QList<RightsItem> items_;
};

}  // namespace mh::admin
