// Web addresses handed to the desktop's URL handler, plain web pages only.
#include "WebAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace mh {

namespace {

QUrl toUrl(const QString& text) {
  QString t = text.trimmed();
  // "www.example.com" as typed in the organisation dialog means a web page.
  if (!t.contains(QLatin1String("://")) && !t.isEmpty() && !t.contains(QLatin1Char(':'))) {
    t = QStringLiteral("http://") + t;
  }
  return QUrl(t, QUrl::StrictMode);
}

}  // namespace

bool IsOpenableWebAddress(const QString& text) {
  const QUrl url = toUrl(text);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool OpenWebAddress(const QString& text) {
  if (!IsOpenableWebAddress(text)) return false;
  return QDesktopServices::openUrl(toUrl(text));
}

}  // namespace mh
