#pragma once
// Hands the sheets on to a sink that lives longer than one print call (one
// PDF for several calls); the target must outlive this object.
#include "SheetSink.h"

namespace mh::printing {

class ForwardingSheetSink : public SheetSink {
 public:
  explicit ForwardingSheetSink(SheetSink& target) : target_(target) {}
  QString beginSheet(QPainter*& painter) override { return target_.beginSheet(painter); }
  QString endSheet() override { return target_.endSheet(); }
  Resolution resolution() const override { return target_.resolution(); }

 private:
  SheetSink& target_;
};

}  // namespace mh::printing
