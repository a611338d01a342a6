#pragma once
// The input history of a block: the values of the ten newest records whose
// column contains the typed text. Typing runs one lookup per key, so the
// connection stays open for a burst of keys and closes itself once typing
// pauses (or when close() is called).
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

#include "RecordStore.h"

namespace mh {

class HistoryLookup : public QObject {
  Q_OBJECT

 public:
  enum class Status {
    Found,       // values holds what was found (may be empty)
    NoDatabase,  // the bill type has no record database yet: nothing to offer
    Mismatch,    // the record database has fewer block columns than the bill has blocks
    Failed,      // the file could not be read; typing goes on regardless
  };
  struct Result {
    Status status = Status::NoDatabase;
    QStringList values;  // newest first, a value repeated once per record holding it
  };

  // The warning shown for Status::Mismatch.
  static QString mismatchMessage();

  explicit HistoryLookup(QObject* parent = nullptr, int idleCloseMs = 1500);
  ~HistoryLookup() override;

  // Values of block's column containing text (matched literally: "%" and "_"
  // find themselves), at most limit, newest record first. blocks is the
  // number of blocks of the open bill.
  Result lookup(const QString& dbPath, int block, int blocks, const QString& text, int limit = 10);
  // The same through store, whose connection the lookup then shares.
  Result lookup(const RecordStore& store, int block, int blocks, const QString& text, int limit = 10);
  void close();
  bool isConnected() const { return store_ && store_->isConnected(); }

 private:
  std::optional<RecordStore> store_;
  QTimer idle_;
};

}  // namespace mh
