#pragma once
// Texts of the welcome page and its seven hot areas.
#include <QString>

#include "WelcomeHotArea.h"

namespace mh::welcome {

inline constexpr int kHotAreaCount = int(kWelcomeHotAreas.size());

// The page's own heading and text (pointer over the bare page).
QString PageHeading();
QString PageText();
// Heading and explanation shown while the pointer is over a hot area.
QString HotAreaHeading(WelcomeHotArea area);
QString HotAreaText(WelcomeHotArea area);
// The explanation of the hot area at place i of the page's list (0..6), for
// code that walks all of them in the list's order.
inline QString HotAreaText(int i) {
  return i >= 0 && i < kHotAreaCount ? HotAreaText(kWelcomeHotAreas[std::size_t(i)]) : QString();
}
// Title and text of the message a press on a hot area shows; none for the
// two areas that open the wizard.
QString HotAreaMessageTitle(WelcomeHotArea area);
QString HotAreaMessage(WelcomeHotArea area);

}  // namespace mh::welcome
