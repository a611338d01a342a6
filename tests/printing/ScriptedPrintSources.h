#pragma once
// PrintSources with set answers, keeping what printing hands back.
#include <QStringList>
#include <climits>

#include "printing/PrintSources.h"

namespace printtest {

class ScriptedPrintSources : public mh::printing::PrintSources {
 public:
  // record answers, read when asked, as the shown record and as every grid
  // row up to rows.
  explicit ScriptedPrintSources(const mh::BillRecord& record, int rows = INT_MAX) : record_(record), rows_(rows) {}

  std::optional<mh::printing::ShownRecord> shownRecord() override {
    return mh::printing::ShownRecord{record_, false, shownPhotos};
  }
  std::optional<mh::BillRecord> recordAtRow(int gridRow) override {
    if (gridRow > rows_) return std::nullopt;
    return record_;
  }
  void showGridRow(int gridRow) override { rowsShown << gridRow; }
  bool typingUnsaved() override { return unsavedTyping; }
  void showTexts(const QVector<QString>& texts) override { shownTexts = texts; }
  void showNotices(const mh::EngineNotices& notices) override { this->notices += notices; }
  QHash<mh::BlockNumber, QImage> storedPhotos(const mh::BillRecord&) override { return stored; }
  QImage signature(const QString& operatorName) override {
    signaturesAsked << operatorName;
    return signatures.value(operatorName);
  }

  // What the shown record's photo boxes show; unset = its stored photos.
  std::optional<QHash<mh::BlockNumber, QImage>> shownPhotos;
  // The stored photos of every record.
  QHash<mh::BlockNumber, QImage> stored;
  // Every grid row loaded into the blocks, in order.
  QList<int> rowsShown;
  // What typingUnsaved answers.
  bool unsavedTyping = false;
  // The texts last put back into the blocks.
  QVector<QString> shownTexts;
  // Every notice shown.
  mh::EngineNotices notices;
  // The operators' signature pictures (none by default), and every name asked.
  QHash<QString, QImage> signatures;
  QStringList signaturesAsked;

 private:
  const mh::BillRecord& record_;
  int rows_;
};

}  // namespace printtest
