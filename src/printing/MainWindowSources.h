#pragma once
// Records, photos and signatures for printing as the main window holds them:
// the texts of its blocks, the rows of its record grid, the stored photos of
// a record and the operators' signature pictures.
#include <QAbstractItemModel>
#include <QHash>
#include <QImage>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>

#include "PrintRoutine.h"

namespace mh::printing {

// Texts 1..n of text-block widgets (blocks[0] is the hidden template).
QVector<QString> BlockWidgetTexts(const QVector<QWidget*>& blocks);
void SetBlockWidgetTexts(const QVector<QWidget*>& blocks, const QVector<QString>& texts);

// The record in grid row r (row 0 holds the captions, records are rows 1 on)
// of a record grid model: column 1 the ID, columns 2.. the texts of blocks 1..n. std::nullopt when the row does
// not exist.
std::optional<BillRecord> RecordOfGridRow(const QAbstractItemModel& grid, int row, int blockCount);

// The stored pictures of the photo blocks of a record, from the bill type's
// record database; empty for a record that is not stored.
QHash<int, QImage> StoredPhotos(const BillTemplate& tpl, const BillRecord& record);

// An operator's signature picture, null when there is none or it cannot be
// read.
QImage OperatorSignature(const QString& operatorName);

}  // namespace mh::printing
