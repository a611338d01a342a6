#pragma once
// A block's auto-mode code, read by position: the mode character, "/", the
// variant character, "/", then the parameter ("A/2/(3+'63')/'100'$2"). The
// one reading of stored codes: the calculator, the designer and printing all
// take their parts from here.
#include <QString>

namespace mh {

struct AutoModeCode {
  QString code;       // the whole code as stored
  QChar mode;         // "0".."7", "A".."G"; null for an empty code
  QChar variant;      // "A", "1", "2", "3" (only mode "B" reads it)
  QString parameter;  // from the fifth character on

  static AutoModeCode parse(const QString& code);

  // A code of four characters or fewer ("0/0", "C/1/", "E/1/", a derived mode
  // still waiting for its source) computes nothing.
  bool computes() const { return code.size() > 4; }
  // The block number the parameter names, or -1 when it is not a whole number.
  int parameterBlock() const;
  // The whole number the parameter starts with ("3" of "3+'63'"), -1 when it
  // starts otherwise.
  int leadingBlockNumber() const;
};

// A formula with its optional rounding suffix, split at the last "$".
struct RoundedFormula {
  QString formula;
  bool hasSuffix = false;
  QString suffix;  // "-1" whole number, a half away from zero; "0" whole number,
                   // fraction dropped toward minus infinity; "1".."10" decimals
  static RoundedFormula split(const QString& parameter);
};

}  // namespace mh
