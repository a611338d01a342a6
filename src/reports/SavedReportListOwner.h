#pragma once
// The window that lays out the saved-report list's widget. It makes the
// widget when first asked, so a window that never shows the list never
// makes it.
class QListWidget;

namespace mh::reports {

class SavedReportListOwner {
 public:
  virtual ~SavedReportListOwner() = default;

  // The list widget; the same one at every call, alive as long as the owner.
  virtual QListWidget& savedReportList() = 0;

 protected:
  SavedReportListOwner() = default;
  SavedReportListOwner(const SavedReportListOwner&) = default;
  SavedReportListOwner& operator=(const SavedReportListOwner&) = default;
};

}  // namespace mh::reports
