// The page-number dialog (PageNumberDialog) without its window: whether continuous page numbers are printed and from
// which start number.
#include "PageNumberController.h"

#include "platform/Dialogs.h"

namespace mh::printing {

bool TrailingDigitsAreNumeric(const QString& text) {
  return !text.isEmpty() && text.back() >= u'0' && text.back() <= u'9';
}

bool PageNumberController::confirm() {
  if (!ticked_) {
    answer_.clear();
    return true;
  }
  if (text_.isEmpty()) {
    dialogs().warn(QStringLiteral("请输入起始的页码，注意：开始页码从右往左必须是连续的数字。"));
    return false;
  }
  if (!TrailingDigitsAreNumeric(text_)) {
    dialogs().warn(QStringLiteral("开始页码从右往左必须是连续的数字。"));
    return false;
  }
  answer_ = text_.trimmed();
  return true;
}

}  // namespace mh::printing
