#pragma once
// What one batch conversion did: counts, sizes, time, where its output and
// report went, and why it stopped early.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mh::snapscale {

struct BatchOutcome {
  int ticked = 0;
  int converted = 0;
  qint64 bytesBefore = 0;
  qint64 bytesAfter = 0;
  qint64 seconds = 0;
  bool cancelled = false;
  bool allFailed = false;     // the last entry was unreadable and nothing was converted
  bool writeFailed = false;   // the output folder could not be made or written: the batch stopped there
  QString writeError;         // why, for the message
  QString outputFolder;       // ends in "/"
  QString reportFile;
  bool reportWritten = false;
  QStringList failed;         // sources that could not be read, listed under 转换失败详单
  QStringList renamed;        // "source 另存为 output" for names taken twice
  QString summary;
};

}  // namespace mh::snapscale
