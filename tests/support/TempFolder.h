/*
 * Gives one test a scratch folder that the QTemporaryDir member deletes, contents and all, with
 * the object; write and read take names relative to it.
 */
#pragma once
// A scratch folder for one test, removed afterwards.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TempFolder {
 public:
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) const {
    // Missing parent folders are made first, so a name such as "sub/a.txt" can be written.
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile f(file(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  QByteArray read(const QString& name) const {
    QFile f(file(name));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }

 private:
  QTemporaryDir dir_;
};
