#pragma once
// The keyless text digest that seals values of the rights table.
//
// Each character's code in the GBK code page (a signed 16-bit number, 0..255
// for a single-byte character) becomes code x multiplier + addend, written in
// plain decimal notation with trailing zeros dropped ("61.75", "150",
// "12.5"). The numbers are joined with ". " and every character of the joined
// text is then replaced by its symbol. The digest marks rows the program
// wrote itself; it is no secret and no password protection.
#include <QString>

namespace mh::admin {

class TextDigest {
 public:
  // multiplierHundredths: the multiplier times 100 (3.17 -> 317), positive.
  // addendTenths: the addend times 10 (12.5 -> 125), positive.
  // symbols: 13 distinct printable ASCII characters standing for ".", " ",
  // "0".."9" and, last, "-" (the sign a double-byte character's negative
  // code gives).
  TextDigest(int multiplierHundredths, int addendTenths, const QString& symbols);

  QString digest(const QString& text) const;

  // Stage 1 alone, before the symbols replace the characters: the numbers
  // joined with ". ".
  QString numbers(const QString& text) const;

  // code x multiplier + addend in plain decimal notation.
  QString number(int code) const;

  // The signed 16-bit GBK codes of the text's characters.
  static QList<int> gbkCodes(const QString& text);

 private:
  int multiplierHundredths_;
  int addendTenths_;
  QString symbols_;
};

}  // namespace mh::admin
