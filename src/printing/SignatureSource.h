#pragma once
// Where a renderer gets the operators' signature pictures from.
#include <QImage>
#include <QString>

namespace mh::printing {

class SignatureSource {
 public:
  virtual ~SignatureSource() = default;

  // The operator's signature picture; a null image = none (nothing drawn).
  virtual QImage signatureOf(const QString& operatorName) const = 0;
};

}  // namespace mh::printing
