#pragma once
// The import command of the tools panel: choosing the package, the questions
// it asks (overwrite, the category's name, what to do with the records), the
// progress and the closing message.
#include <QString>

#include "TemplateImport.h"
#include "WizardServices.h"

namespace mh::billtypes {

// The closing message's text after the first line.
QString SummaryTail(const ImportSummary& summary, RecordChoice choice, bool recordsDeclined);

// What to tell the user about a failed import: the layer's own refusals as
// they are, the engine's failures in plain words (never its SQL).
QString ImportFailureText(const dao::Error& error);

// The import command of the tools panel. Returns true when the panel should
// be unloaded (false after a refused gate).
bool ImportTemplate(const WizardServices& services);

}  // namespace mh::billtypes
