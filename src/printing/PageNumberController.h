#pragma once
// The page-number dialog (PageNumberDialog) without its window: whether
// continuous page numbers are printed and from which start number. It has no
// cancel: "继续" always lets the print go on, with or without page numbers.
#include <QString>

namespace mh::printing {

// True when text ends with a digit: page numbers count up by their trailing
// digits, so a start number must end in one.
bool TrailingDigitsAreNumeric(const QString& text);

class PageNumberController {
 public:
  bool ticked() const { return ticked_; }
  void setTicked(bool on) { ticked_ = on; }
  const QString& text() const { return text_; }
  void setText(const QString& text) { text_ = text; }

  // "继续": false (after a warning) while the start number is unusable; true
  // when the dialog may close, with the answer in startPageNo() ("" = none).
  bool confirm();
  const QString& startPageNo() const { return answer_; }

 private:
  bool ticked_ = true;
  QString text_;
  QString answer_;
};

}  // namespace mh::printing
