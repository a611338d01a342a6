#pragma once
// The formula engine's and the save's messages shown to the user, one box
// each, in order, with the icon of their kind.
#include "records/EngineNotice.h"

namespace mh {

void ShowEngineNotices(const EngineNotices& notices);

}  // namespace mh
