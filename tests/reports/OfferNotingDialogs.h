#pragma once
// The scripted dialog facade, also noting the text each prompt offered.
#include <QStringList>

#include "platform/ScriptedDialogs.h"

namespace mh {

class OfferNotingDialogs : public ScriptedDialogs {
 public:
  QStringList offered;
  bool input(const QString& prompt, const QString& title, QString& value, QWidget* parent) override {
    offered << value;
    return ScriptedDialogs::input(prompt, title, value, parent);
  }
};

}  // namespace mh
