// snapscale: the picture tool. With a command line it converts the picture or
// folder named there and ends; its window comes with a later version.
#include <QApplication>
#include <cstdio>

#include "PictureEngine.h"
#include "UnattendedRun.h"

int main(int argc, char** argv) {
  // A run started without a desktop session (a script, a service) still
  // converts; boxes then go nowhere instead of stopping the tool.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  if (arguments.isEmpty()) {
    std::fputs("usage: snapscale \"<picture>\" [/q<quality>/w<width>/h<height>/r<0|1>] | snapscale <folder>\n",
                stderr);
    return 0;
  }
  mh::snapscale::PictureEngine::start();
  // The batch size dialog belongs to the window, which this build does not
  // have yet: a folder run stops before converting anything.
  const auto noDialog = [](const QString&) -> std::optional<mh::snapscale::BatchSizeMode> {
    std::fputs("snapscale: the batch size dialog is not part of this build; nothing converted\n", stderr);
    return std::nullopt;
  };
  const int code = mh::snapscale::UnattendedRun::run(arguments, noDialog);
  return code;
}
