// The quick reading of the commonest mail: plain ASCII header fields over one text part or a
// tidy multipart. It gives what GMime's whole parse gives, through GMime's own decoders for each
// field, but builds none of the parse's object tree (a GObject per header, part, type and
// stream), whose making and unmaking was most of the cost of a first listing.
//   if (auto contents = simpleMessageContents(bytes)) ... else ... parse the whole message ...
#pragma once

#include "sim/mail/mime_reader.hpp"

#include <optional>
#include <string_view>

namespace tintbox::sim::mail {

// The headers and body of the message `bytes` hold (as GMime is given them: mended, no NUL),
// or nullopt when it is not that simple and only the whole parse can say what it holds: any
// byte in a header block that is not printable ASCII or a tab, an mbox "From " line, a type
// not written plainly, an attached message or a digest, a repeated Content-* field, a
// multipart with CR LF line ends, without parts or cut short, uuencoded text, an address field
// GMime could not read whole, or no message field at all. The file's size and time are left 0.
std::optional<MessageContents> simpleMessageContents(std::string_view bytes);

} // namespace tintbox::sim::mail
