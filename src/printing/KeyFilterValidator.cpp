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
