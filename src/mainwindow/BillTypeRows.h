#pragma once
// Reading the bill types of the main database for the category tree.
#include <QString>
#include <QVector>

#include "CategoryTreeModel.h"

namespace mh {

// Every row of zhong as (票据代码, 票种名称), ordered by bill code and ID.
// Throws dao::Error when the database cannot be read.
QVector<BillTypeRow> ReadBillTypeRows(const QString& mainDbPath);

}  // namespace mh
