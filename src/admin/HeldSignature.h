#pragma once
// The signature picture the operator dialog holds between a choice and the
// save: the one stored for the operator last shown, one chosen from a file,
// or none after a clear. It remembers whose picture it is, so a save stores
// it for that operator only: typing another name never hands it on.
#include <QImage>
#include <QString>

namespace mh::dao {
class Database;
}

namespace mh::admin {

class HeldSignature {
 public:
  // The size after scaling: the longer side at most 300 pixels, never
  // enlarged.
  static QSize scaledSize(const QSize& picture);

  // Null when none is held.
  const QImage& picture() const { return picture_; }
  bool held() const { return held_; }

  // Holds the picture stored in the row id of usr for owner (none when the
  // row has none or it is no picture). Throws dao::Error.
  void loadStored(dao::Database& db, qint64 id, const QString& owner, bool hasPicture);
  // Takes a picture file as the user's choice; false (after a warning) when
  // the file is no picture.
  bool takeFile(const QString& path);
  // The user's choice of no picture: the next save stores none.
  void clear();
  // Holds nothing of anybody.
  void forget();

  // Whether a save of the operator name stores what is held: a picture
  // chosen or cleared now, or the one loaded for this very operator.
  bool belongsTo(const QString& name) const;
  // Writes the picture held into the row id of usr when withPicture and one
  // is held, else NULL. Throws dao::Error.
  void writeInto(dao::Database& db, qint64 id, bool withPicture) const;
  // After a save of name: what is held is his own when the save stored it
  // for him; another operator's picture is let go, so that no later save
  // hands it on.
  void savedFor(const QString& name);

 private:
  QImage picture_;
  bool held_ = false;
  // Whose stored picture is held ("" when none was loaded), and whether the
  // user chose or cleared the picture himself since.
  QString owner_;
  bool chosen_ = false;
};

}  // namespace mh::admin
