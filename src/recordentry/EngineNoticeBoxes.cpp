// The formula engine's and the save's messages shown to the user, one box each.
#include "EngineNoticeBoxes.h"

#include "platform/Dialogs.h"

namespace mh {

void ShowEngineNotices(const EngineNotices& notices) {
  for (const EngineNotice& n : notices) {
    const Dialogs::Icon icon = n.kind == EngineNotice::Kind::Error         ? Dialogs::Icon::Critical
                               : n.kind == EngineNotice::Kind::Warning     ? Dialogs::Icon::Warning
                               : n.kind == EngineNotice::Kind::Information ? Dialogs::Icon::Information
                                                                            : Dialogs::Icon::None;
    dialogs().message(n.text, n.title, icon);
  }
}

}  // namespace mh
