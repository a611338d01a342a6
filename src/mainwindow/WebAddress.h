#pragma once
// Web addresses handed to the desktop's URL handler. Addresses come from the
// settings file, which anyone with the folder can edit, so only plain web
// pages are opened: a "file:" or other scheme could start a program.
#include <QString>

namespace mh {

// True when text is an http or https address with a host.
bool IsOpenableWebAddress(const QString& text);

// Opens the address with the desktop's URL handler when it is openable;
// returns whether it was handed over.
bool OpenWebAddress(const QString& text);

}  // namespace mh
