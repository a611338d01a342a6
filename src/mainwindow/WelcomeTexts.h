#pragma once
// Texts of the welcome page and its seven hot areas.
#include <QString>

#include "WelcomeHotArea.h"

namespace mh::welcome {

// The page's own heading and text (pointer over the bare page).
QString PageHeading();
QString PageText();
// Heading and explanation shown while the pointer is over a hot area.
QString HotAreaHeading(WelcomeHotArea area);
QString HotAreaText(WelcomeHotArea area);
// Title and text of the message a press on a hot area shows; none for the
// two areas that open the wizard.
QString HotAreaMessageTitle(WelcomeHotArea area);
QString HotAreaMessage(WelcomeHotArea area);

}  // namespace mh::welcome
