#pragma once
// The operators' signature pictures as the print sources give them: what
// the print routine hands its renderers, and the preview's.
#include "PrintSources.h"
#include "SignatureSource.h"

namespace mh::printing {

class SignaturesFromSources final : public SignatureSource {
 public:
  // sources must outlive this.
  explicit SignaturesFromSources(PrintSources& sources) : sources_(sources) {}

  QImage signatureOf(const QString& operatorName) const override { return sources_.signature(operatorName); }

 private:
  PrintSources& sources_;
};

}  // namespace mh::printing
