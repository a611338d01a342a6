#pragma once
// A block's auto-mode code, read by position: the mode character, "/", the
// variant character, "/", then the parameter ("A/2/(3+'63')/'100'$2"). The
// one reading of stored codes: it is read when a block is loaded or given a
// new code, and the template, the calculator, the designer and printing take
// the mode and its parts from here. The code is kept as stored and written
// back unchanged.
#include <QString>

#include "AutoMode.h"

namespace mh {

class AutoModeCode {
 public:
  AutoModeCode() = default;  // the empty code
  // Implicit: a stored code and the text the designer makes are both codes.
  AutoModeCode(const QString& stored);  // NOLINT(google-explicit-constructor)
  AutoModeCode(const char* utf8) : AutoModeCode(QString::fromUtf8(utf8)) {}  // NOLINT(google-explicit-constructor)
  // The code of a derived block: mode, "/", option, "/", parameter.
  static AutoModeCode compose(AutoMode mode, SourceOption option, const QString& parameter);

  // The whole code as stored.
  const QString& text() const { return text_; }
  // The mode its first character names; None for an empty code.
  AutoMode mode() const { return mode_; }
  // The mode its first character names read upper-cased ("d/1/" as a
  // part-name block): printing finds the part-name block so, and the
  // designer's source dialog reads a derived mode so.
  AutoMode modeIgnoringCase() const { return modeIgnoringCase_; }
  // The third character read by the mode it follows ("1" is a concatenation
  // after "B", another block's text after "1".."7" and "A"); None for a code
  // of another mode, a shorter code or a character no option writes.
  SourceOption sourceOption() const { return sourceOption_; }
  // From the fifth character on.
  QString parameter() const { return text_.mid(4); }

  // A code of four characters or fewer ("0/0", "C/1/", "E/1/", a derived mode
  // still waiting for its source) computes nothing.
  bool computes() const { return text_.size() > 4; }
  // The block number the parameter names, or -1 when it is not a whole number.
  int parameterBlock() const;
  // The whole number the parameter starts with ("3" of "3+'63'"), -1 when it
  // starts otherwise.
  int leadingBlockNumber() const;

  bool operator==(const AutoModeCode& other) const { return text_ == other.text_; }

 private:
  QString text_;
  AutoMode mode_ = AutoMode::None;
  AutoMode modeIgnoringCase_ = AutoMode::None;
  SourceOption sourceOption_ = SourceOption::None;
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
