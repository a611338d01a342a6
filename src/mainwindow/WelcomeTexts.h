#pragma once
// Texts of the welcome page and its seven hot areas.
#include <QString>

namespace mh::welcome {

inline constexpr int kHotAreaCount = 7;

// The page's own heading and text (pointer over the bare page).
QString PageHeading();
QString PageText();
// Heading and explanation shown while the pointer is over hot area i.
QString HotAreaHeading(int i);
QString HotAreaText(int i);
// Title and text of the message a press on hot area 2..6 shows.
QString HotAreaMessageTitle(int i);
QString HotAreaMessage(int i);

}  // namespace mh::welcome
