#pragma once
// Dates in the Chinese form in Qt's own widgets: the file dialogs' date
// column reads "2026/12/13 11:28", not "13 Dec 2026 11:28:16", whatever
// locale the desktop session sets.
//
// Qt takes the system locale's date formats from the environment (LC_TIME,
// overridden by LC_ALL) once, when the application object reads it first.
// Made before the application object, this points LC_TIME at Chinese for
// that one read; settle(), called right after, puts the environment back and
// gives the C library the user's own locale again, so nothing but Qt's date
// formats changes.
#include <QByteArray>

namespace mh {

class ChineseDateFormats {
 public:
  ChineseDateFormats();
  ~ChineseDateFormats();
  ChineseDateFormats(const ChineseDateFormats&) = delete;
  ChineseDateFormats& operator=(const ChineseDateFormats&) = delete;

  // After the application object is made.
  void settle();

 private:
  struct Variable {
    const char* name;
    bool set;
    QByteArray value;
  };
  static Variable remember(const char* name);
  static void restore(const Variable& v);

  Variable all_;
  Variable time_;
  bool settled_ = false;
};

}  // namespace mh
