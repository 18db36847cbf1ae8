// What both of sim/mail's message readers do with GMime's values to make them the app's text:
// always UTF-8, whatever charset the sender claimed or forgot, and addresses as "Name <addr>".
//   std::string subject = asValidUtf8(rawSubject);
//   std::string text = textInUtf8(transferDecodedBytes, charsetParameter);
#pragma once

#include "sim/mail/gmime_library.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintbox::sim::mail {

// Bytes that claim no charset, or one that could not be converted: UTF-8 when they are, else
// the Windows superset of ISO-8859-1 that unlabelled mail mostly uses; never invalid UTF-8.
std::string asValidUtf8(std::string bytes);

// A text part's transfer-decoded bytes in UTF-8, from the charset its type names (nullptr when
// it names none); never invalid UTF-8.
std::string textInUtf8(std::string bytes, const char* charset);

// A field's value without the blanks and line ends around it; nullopt when nothing else is left.
std::optional<std::string> trimmedValue(std::string_view value);

// Every mailbox of the list, groups opened, as "Name <addr>" or the bare address, appended.
void appendAddresses(InternetAddressList* list, std::vector<std::string>& out);

// What a memory stream holds. An empty one may have no storage at all, which GLib's text
// functions refuse, so this is the one way to read one.
std::string memoryStreamBytes(GMimeStream* memory);

// A header's Date as seconds since 2001-01-01 00:00:00 UTC.
double secondsSinceReferenceDate(GDateTime* date);

} // namespace tintbox::sim::mail
