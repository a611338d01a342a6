// What fills a block without typing.
#include "AutoMode.h"

namespace mh {

// Digits map straight to enum values 0..7; letters count on from BlockReference, so 'C' gives 8 +
// 2, NumberControl.
AutoMode AutoModeOfLetter(QChar letter) {
  const char16_t c = letter.unicode();
  if (c >= u'0' && c <= u'7') return AutoMode(c - u'0');
  if (c >= u'A' && c <= u'G') return AutoMode(int(AutoMode::BlockReference) + (c - u'A'));
  return AutoMode::Unknown;
}

QChar LetterOfAutoMode(AutoMode mode) {
  const int m = int(mode);
  if (m <= int(AutoMode::CapitalsToDigits)) return QChar(char16_t(u'0' + m));
  // Checked before the letter arithmetic, which would give 'H' for Unknown.
  if (mode == AutoMode::Unknown) return QChar(u'0');
  return QChar(char16_t(u'A' + (m - int(AutoMode::BlockReference))));
}

bool IsDerivedAutoMode(AutoMode mode) {
  // Rests on the enum order: values 1 to 9.
  return mode != AutoMode::None && int(mode) <= int(AutoMode::BlockComposition);
}

}  // namespace mh
