#pragma once
// A clipboard owner that answers its first ask and then is gone: every later
// ask for its formats or its data finds nothing.
#include <QMetaType>
#include <QMimeData>
#include <QStringList>
#include <QVariant>

namespace mhtest {

class ClipboardOwnerServingOnce : public QMimeData {
 public:
  mutable int asks = 0;
  QStringList formats() const override {
    return ++asks == 1 ? QStringList{QStringLiteral("text/html"), QStringLiteral("text/plain")} : QStringList{};
  }

 protected:
  QVariant retrieveData(const QString& mimeType, QMetaType) const override {
    if (++asks > 1) return {};
    if (mimeType.startsWith(QStringLiteral("text/plain"))) return QStringLiteral("甲方公司");
    if (mimeType == QStringLiteral("text/html")) return QStringLiteral("<b>甲方公司</b>");
    return {};
  }
};

}  // namespace mhtest
