#pragma once
// What fills a block without typing. The template stores a block's auto mode
// as the first character of its auto-mode code; the code is read into this
// once when the block is loaded, and the letter is written back only as part
// of the stored code.
#include <QChar>

namespace mh {

// In the order of the designer's auto-mode list ("0.无自动" .. "G.电子签名专用").
enum class AutoMode {
  None,               // "0"
  AmountCapitals,     // "1" a number as a money amount in capitals
  FenAmountCapitals,  // "2" the same of an amount kept in fen
  DigitCapitals,      // "3" each digit as its capital
  MonthDayCapitals,   // "4" digits as capitals the way months and days are written
  DateCapitals,       // "5" a date in capitals with 年月日
  BareDateCapitals,   // "6" a date in capitals without 年月日
  CapitalsToDigits,   // "7" capitals back to digits
  BlockReference,     // "A" one block referenced or calculated
  BlockComposition,   // "B" several blocks joined or calculated
  NumberControl,      // "C" the bill's serial number
  PartName,           // "D" the part (联次) being printed
  PageNumber,         // "E" the page number of a run of copies
  Photo,              // "F" a photo block
  Signature,          // "G" an operator's electronic signature
  Unknown,            // any other first character
};

// The second field of a derived block's code: the source option the user
// chose for it. Mode "B" computes by it; the other derived modes keep it and
// take their source from the parameter.
enum class SourceOption {
  None,           // no second field, or one no option writes
  OwnText,        // "A" one source: the block converts its own text
  OtherBlock,     // "1" one source: another block's text converted
  Calculation,    // "2" one source: a simple calculation of other blocks
  EqualToBlock,   // "3" one source: equal to another block, unconverted
  Concatenation,  // "1" several sources: their texts joined
  JoinedDate,     // "2" several sources: year, month and day joined
  Arithmetic,     // "3" several sources: the four operations
};

// The mode a code's first character names, in exact case ("c" is Unknown).
AutoMode AutoModeOfLetter(QChar letter);
// The first character of the codes of mode (None for Unknown).
QChar LetterOfAutoMode(AutoMode mode);
// Modes "1".."7", "A" and "B": their text derives from the source blocks the
// code names.
bool IsDerivedAutoMode(AutoMode mode);

}  // namespace mh
