// snapscale: the picture tool. Without arguments it opens its window; with a
// command line it converts the picture or folder named there and ends
// without showing the window.
//
// This program links only the core libraries and libvips. A conversion that
// shows no result box (how the main program makes its logo) runs here
// without the graphical libraries, whose loading would cost more than
// converting a small picture; everything that shows a window or a box is in
// the windowed part, loaded from the tools folder when needed.
#include <dlfcn.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>

#include "ConsoleDialogs.h"
#include "DeferredDialogs.h"
#include "PictureEngine.h"
#include "UnattendedRun.h"
#include "WindowEntry.h"
#include "platform/LibraryLoadFailure.h"

namespace {

QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// The folder of this program, ending in "/"; "" when it cannot be told.
std::string programFolder() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  path.resize(size_t(n));
  return path.substr(0, path.rfind('/') + 1);
}

void windowPartFailure(const QString& why) {
  const QByteArray line = (QStringLiteral("snapscale: 无法载入窗口部分：") + why + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

// An entry point of the windowed part; nullptr (with a line on standard
// error) when the library is missing or damaged.
void* windowEntry(const char* name) {
  const std::string library = programFolder() + mh::snapscale::kWindowLibraryName;
  void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    windowPartFailure(mh::LibraryLoadFailure(QString::fromLocal8Bit(library.c_str()), ::dlerror()));
    return nullptr;
  }
  void* entry = ::dlsym(handle, name);
  if (!entry)
    windowPartFailure(QStringLiteral("%1 中没有 %2，它与 snapscale 不是同一版本")
                          .arg(QString::fromUtf8(mh::snapscale::kWindowLibraryName), QString::fromLatin1(name)));
  return entry;
}

// BMP files are decoded by the windowed part's decoder (libvips reads none
// from a descriptor); it is loaded when the first BMP file is met.
bool decodeBmpThroughWindowPart(int fd, mh::snapscale::BmpPixels* out) {
  static const auto decode = reinterpret_cast<mh::snapscale::BmpDecoder>(windowEntry(mh::snapscale::kDecodeBmpName));
  return decode && decode(fd, out);
}

// A run that converts one picture and shows no result box, as the main
// program starts the tool for its logo. A box it still has to show (a switch
// it cannot read, a file it cannot write) comes once the conversion is over,
// on the screen when there is one.
int convertWithoutWindow(int argc, char** argv, const QStringList& arguments, bool noDisplay) {
  auto kept = std::make_shared<mh::snapscale::DeferredDialogs>();
  int code = 1;
  {
    QCoreApplication app(argc, argv);
    mh::snapscale::PictureEngine::start();
    mh::snapscale::PictureEngine engine(&decodeBmpThroughWindowPart);
    mh::Dialogs::install(kept);
    code = mh::snapscale::UnattendedRun::run(engine, arguments, mh::snapscale::UnattendedRun::BatchStarter());
    mh::Dialogs::install(nullptr);
  }
  if (kept->boxes().isEmpty()) return code;
  if (!noDisplay) {
    if (void* entry = windowEntry(mh::snapscale::kShowKeptBoxesName))
      return reinterpret_cast<mh::snapscale::ShowKeptBoxes>(entry)(argc, argv, kept.get(), code);
  }
  mh::snapscale::ConsoleDialogs console;
  kept->showIn(console);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // A run started without a desktop session (a script, a service) still
  // converts; boxes then go to standard error instead of stopping the tool.
  const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  {
    const QStringList arguments = argumentsOf(argc, argv);
    if (!arguments.isEmpty() && mh::snapscale::UnattendedRun::showsNoResult(arguments))
      return convertWithoutWindow(argc, argv, arguments, noDisplay);
  }
  void* entry = windowEntry(mh::snapscale::kWindowMainName);
  if (!entry) return 1;
  return reinterpret_cast<mh::snapscale::WindowMain>(entry)(argc, argv);
}
