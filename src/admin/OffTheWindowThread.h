#pragma once
// Long work of the backup and the restore, waited for with the windows
// painting and taking their clicks.
#include <QString>
#include <functional>

namespace mh::admin {

// Runs work on a worker thread and returns its outcome; window events are
// handled meanwhile.
QString RunOffTheWindowThread(const std::function<QString()>& work);

}  // namespace mh::admin
