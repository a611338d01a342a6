#pragma once
// Drives the condition dialog that the next modal run shows, as a user does.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "reports/ConditionDialog.h"

namespace mh {

// Once the condition dialog is the modal window in front, drive acts on it
// and *driven becomes true; a dialog the driver leaves open is closed after
// a while so the test cannot hang. Call just before what opens the dialog.
inline void WhenConditionDialogShows(std::function<void(ConditionDialog&)> drive, bool* driven) {
  *driven = false;
  QTimer::singleShot(0, [drive = std::move(drive), driven] {
    auto* dialog = qobject_cast<ConditionDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    *driven = true;
    drive(*dialog);
  });
  QTimer::singleShot(5000, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
}

}  // namespace mh
