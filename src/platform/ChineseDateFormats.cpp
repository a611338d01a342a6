// Dates in the Chinese form in Qt's own widgets: the file dialogs' date column reads "2026/12/13 11:28", not "13 Dec
// 2026 11:28:16", whatever locale the desktop session sets.
#include "ChineseDateFormats.h"

#include <QLocale>
#include <clocale>

namespace mh {

ChineseDateFormats::Variable ChineseDateFormats::remember(const char* name) {
  return {name, qEnvironmentVariableIsSet(name), qgetenv(name)};
}

void ChineseDateFormats::restore(const Variable& v) {
  if (v.set) qputenv(v.name, v.value);
  else qunsetenv(v.name);
}

ChineseDateFormats::ChineseDateFormats() : all_(remember("LC_ALL")), time_(remember("LC_TIME")) {
  qunsetenv("LC_ALL");
  qputenv("LC_TIME", "zh_CN.UTF-8");
}

ChineseDateFormats::~ChineseDateFormats() { settle(); }

void ChineseDateFormats::settle() {
  if (settled_) return;
  settled_ = true;
  // The one read Qt makes; later ones come from what it keeps.
  (void)QLocale::system().name();
  restore(all_);
  restore(time_);
  // The application object set the C library's locale from the changed
  // environment, which fails where no Chinese locale is installed.
  std::setlocale(LC_ALL, "");
}

}  // namespace mh
