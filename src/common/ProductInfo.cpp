// Fixed facts of the product shown by the main window.
#include "ProductInfo.h"

namespace mh::product {

QString VersionText() {
#ifdef MH_VERSION_TEXT
  return QStringLiteral(MH_VERSION_TEXT);
#else
  return QStringLiteral("1.0.0");
#endif
}

}  // namespace mh::product
