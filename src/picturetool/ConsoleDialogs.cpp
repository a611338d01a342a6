// Boxes of a run without a screen: each box is written to standard error and answered at once the way
// closing it would answer it.
#include "ConsoleDialogs.h"

#include <cstdio>

#include "ToolTitles.h"

namespace mh::snapscale {

namespace {

// "title: text", one line per line of the box.
void writeBox(const QString& title, const QString& text) {
  QString body = text;
  body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QString heading = title.isEmpty() ? QString::fromUtf8(kToolTitle) : title;
  const QByteArray out = (heading + QStringLiteral(": ") + body + QLatin1Char('\n')).toLocal8Bit();
  std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
  std::fflush(stderr);
}

}  // namespace

Dialogs::Answer ConsoleDialogs::message(const QString& text, const QString& title, Icon, Buttons buttons, QWidget*) {
  writeBox(title, text);
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
  }
}

bool ConsoleDialogs::input(const QString& prompt, const QString& title, QString&, QWidget*) {
  writeBox(title, prompt);
  return false;
}

QString ConsoleDialogs::openFile(const QString& title, const QString&, const QString&, QWidget*) {
  writeBox(title, QString());
  return {};
}

QString ConsoleDialogs::saveFile(const QString& title, const QString&, const QString&, QWidget*) {
  writeBox(title, QString());
  return {};
}

QString ConsoleDialogs::folder(const QString& title, const QString&, QWidget*) {
  writeBox(title, QString());
  return {};
}

QColor ConsoleDialogs::color(const QColor&, QWidget*) { return {}; }

}  // namespace mh::snapscale
