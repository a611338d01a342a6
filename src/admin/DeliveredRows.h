#pragma once
// The operator and rights rows the main database is delivered with.
#include <QList>
#include <QString>

#include "common/ProtectedAction.h"
#include "platform/DaoDatabase.h"

namespace mh::admin {

struct GatedAction {
  ProtectedAction action;  // its text is a line of billcan.txt
  bool openWhenDelivered;  // a new installation opens it to every operator
};

// Every action the permission gate is called with, in the order of
// billcan.txt.
const QList<GatedAction>& GatedActions();

// Adds the privileged operator "admin" with the initial password, one rights
// row per gated action (the everyday ones open, the rest reserved) and the
// login row (the start-up asks for a password). Rows that exist already are
// left alone, so running it twice changes nothing. Throws mh::dao::Error.
void SeedDeliveredRows(dao::Database& db);

}  // namespace mh::admin
