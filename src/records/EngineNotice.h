#pragma once
// A message the formula engine or the number control has for the user. The
// engine only hands these back; record entry decides when to show them, so
// the engine runs the same in tests, benchmarks and on screen.
#include <QString>
#include <QVector>

namespace mh {

struct EngineNotice {
  enum class Kind { Plain, Information, Warning, Error };
  Kind kind = Kind::Warning;
  QString text;
  QString title;  // "" = the program's title

  bool operator==(const EngineNotice&) const = default;
};

using EngineNotices = QVector<EngineNotice>;

}  // namespace mh
