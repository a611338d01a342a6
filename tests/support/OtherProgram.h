#pragma once
// Another program working on a database file: the sqlite3 tool, given
// statements and waited for until it has run them, holding whatever locks
// they took until it is told more or ends.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace mhtest {

class OtherProgram {
 public:
  explicit OtherProgram(const QString& database) {
    process_.start(QStringLiteral("sqlite3"), {database});
    started_ = process_.waitForStarted();
  }
  ~OtherProgram() { end(); }

  // Runs statements (each ending in ";") and waits until they ran; false
  // when the tool did not answer.
  bool run(const QByteArray& statements) {
    if (!started_) return false;
    const QByteArray mark = "done" + QByteArray::number(++runs_);
    process_.write(statements + "\nSELECT '" + mark + "';\n");
    QByteArray said;
    while (!said.contains(mark) && process_.waitForReadyRead(10000)) said += process_.readAllStandardOutput();
    return said.contains(mark);
  }
  // The tool dies at once, as in a power cut: an open transaction leaves
  // its rollback journal behind.
  void kill() {
    if (!started_) return;
    process_.kill();
    process_.waitForFinished();
    started_ = false;
  }
  // Ends the tool, which lets go of its locks (an open transaction is rolled back).
  void end() {
    if (!started_) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(10000)) process_.kill();
    process_.waitForFinished();
    started_ = false;
  }

 private:
  QProcess process_;
  bool started_ = false;
  int runs_ = 0;
};

}  // namespace mhtest
