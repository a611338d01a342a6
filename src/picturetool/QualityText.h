#pragma once
// The rule of the quality box: a quality from 1 to 100 stands; a number
// outside that range is cut to its first two characters ("150" leaves "15");
// a text that is no number stays as it is and earns a warning.
#include <QString>

namespace mh::snapscale {

class QualityText {
 public:
  struct Outcome {
    QString text;             // what the box holds afterwards
    bool notANumber = false;  // the warning "请输入数字" is due
  };
  static Outcome apply(const QString& typed);

  // The quality to put in force for a typed text, by the rule, showing the
  // warning when the text is no number.
  static QString inForce(const QString& typed);
};

}  // namespace mh::snapscale
