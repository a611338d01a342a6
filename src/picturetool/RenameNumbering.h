#pragma once
// The numbering of the batch rename: the k-th ticked file gets the number
// start + step x k, written as its decimal text (a mask of as many "0" as
// that text has digits), between the prefix and the suffix, followed by the
// file's own extension.
#include <QString>
#include <optional>

namespace mh::snapscale {

class RenameNumbering {
 public:
  // The largest step x k the numbering takes.
  static constexpr int kMaxProduct = 32767;

  // A text of "0" as long as text ("" for "").
  static QString zeroMask(const QString& text);

  // The start number as typed; nullopt when blank or no number.
  static std::optional<double> startNumber(const QString& typed);

  // The last number of count files: start + count x step as decimal text; ""
  // when the start is blank or no number.
  static QString lastNumber(const QString& typedStart, int count, int step);

  // The number text of one number: whole numbers as they are; a fraction
  // rounded (halves to the even neighbour) and padded with zeros to the
  // length of its decimal text.
  static QString numberText(double number);

  // The extension of a file name: from its last "." on, the dot included,
  // looked for down to the second character; "" when there is none.
  static QString extensionOf(const QString& name);

  // prefix + number text + suffix + the old name's extension.
  static QString newName(const QString& oldName, const QString& prefix, double number, const QString& suffix);

  // prefix + the last number's text + suffix (prefix and suffix alone when
  // the start is no number): the preview of the last new name.
  static QString preview(const QString& prefix, const QString& typedStart, int count, int step,
                         const QString& suffix);

  // A prefix or suffix that would put "/" or NUL into a file name.
  static bool unusableAffix(const QString& text);
};

}  // namespace mh::snapscale
