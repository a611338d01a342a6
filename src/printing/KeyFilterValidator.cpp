// A line edit's key filter as a validator: a text is accepted when every character, typed one after another, would
// have passed the filter.
#include "KeyFilterValidator.h"

namespace mh::printing {

QValidator::State KeyFilterValidator::validate(QString& input, int&) const {
  QString typed;
  for (const QChar c : input) {
    if (!accepts_(typed, c)) return Invalid;
    typed += c;
  }
  return Acceptable;
}

}  // namespace mh::printing
