#pragma once
// Text between the program's byte strings and Qt. Valid UTF-8 becomes
// characters; every other byte becomes a lone surrogate U+DC80..U+DCFF and
// turns back into the same byte, so a name that is not UTF-8 survives a trip
// through a widget or a file chooser byte for byte.

#include <QString>
#include <string>
#include <string_view>

namespace platform {

QString ToQString(std::string_view bytes);
std::string FromQString(const QString& text);

} // namespace platform
