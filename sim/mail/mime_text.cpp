#include "sim/mail/mime_text.hpp"

#include "sim/mail/gmime_handles.hpp"

namespace tintbox::sim::mail {
namespace {

// Seconds from the Unix epoch to 2001-01-01 00:00:00 UTC.
constexpr double kReferenceDateOffset = 978307200.0;

bool isGroup(gconstpointer object) {
    return gmimeLibrary().isA(object, gmimeLibrary().internet_address_group_get_type);
}
bool isMailbox(gconstpointer object) {
    return gmimeLibrary().isA(object, gmimeLibrary().internet_address_mailbox_get_type);
}

// A display name as one line: a name folded over lines ("Ada\n\tLovelace") reads "Ada Lovelace".
std::string unfoldedName(const char* name) {
    std::string unfolded;
    bool blank = false;
    for (const char* c = name; *c; ++c) {
        if (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\n') {
            blank = true;
            continue;
        }
        if (blank && !unfolded.empty())
            unfolded += ' ';
        blank = false;
        unfolded += *c;
    }
    return unfolded;
}

bool isUtf8Charset(const char* charset) {
    return g_ascii_strcasecmp(charset, "utf-8") == 0 || g_ascii_strcasecmp(charset, "utf8") == 0;
}

// Labels that mail programs put on text whatever it holds; text under them that is valid UTF-8
// and not plain ASCII was written in UTF-8, as a Latin-1 reading of it would be nonsense.
bool isLatinLabel(const char* charset) {
    for (const char* label : {"iso-8859-1", "iso8859-1", "latin1", "l1", "iso-8859-15",
                              "windows-1252", "cp1252", "us-ascii", "ascii"})
        if (g_ascii_strcasecmp(charset, label) == 0)
            return true;
    return false;
}

} // namespace

std::string asValidUtf8(std::string bytes) {
    if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr))
        return bytes;
    gsize written = 0;
    const GStringHandle converted(g_convert(bytes.data(), static_cast<gssize>(bytes.size()),
                                            "UTF-8", "WINDOWS-1252", nullptr, &written, nullptr));
    if (converted)
        return std::string(converted.get(), written);
    const GStringHandle valid(g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size())));
    return valid.get();
}

std::string textInUtf8(std::string bytes, const char* charset) {
    if (!charset || isUtf8Charset(charset) ||
        (isLatinLabel(charset) &&
         g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)))
        return asValidUtf8(std::move(bytes));
    GObjectHandle<GMimeFilter> filter(gmimeLibrary().g_mime_filter_charset_new(charset, "UTF-8"));
    if (!filter)
        return asValidUtf8(std::move(bytes)); // a charset nobody knows ("unknown-8bit")
    GObjectHandle<GMimeStream> memory(gmimeLibrary().g_mime_stream_mem_new());
    GObjectHandle<GMimeStream> filtered(gmimeLibrary().g_mime_stream_filter_new(memory.get()));
    gmimeLibrary().g_mime_stream_filter_add(gobjectCast<GMimeStreamFilter>(filtered.get()),
                                            filter.get());
    gmimeLibrary().g_mime_stream_write(filtered.get(), bytes.data(), bytes.size());
    gmimeLibrary().g_mime_stream_flush(filtered.get());
    const std::string converted = memoryStreamBytes(memory.get());
    const GStringHandle valid(
        g_utf8_make_valid(converted.data(), static_cast<gssize>(converted.size())));
    return valid.get();
}

std::optional<std::string> trimmedValue(std::string_view value) {
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    return std::string(value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1));
}

void appendAddresses(InternetAddressList* list, std::vector<std::string>& out) {
    const int count = list ? gmimeLibrary().internet_address_list_length(list) : 0;
    for (int index = 0; index < count; ++index) {
        InternetAddress* address = gmimeLibrary().internet_address_list_get_address(list, index);
        if (isGroup(address)) {
            appendAddresses(gmimeLibrary().internet_address_group_get_members(
                                gobjectCast<InternetAddressGroup>(address)),
                            out);
            continue;
        }
        if (!isMailbox(address))
            continue;
        const char* addr = gmimeLibrary().internet_address_mailbox_get_addr(
            gobjectCast<InternetAddressMailbox>(address));
        const char* written = gmimeLibrary().internet_address_get_name(address);
        // GMime passes on the bytes of a word in a charset it does not know, and raw 8-bit ones.
        const std::string name = asValidUtf8(unfoldedName(written ? written : ""));
        const std::string bare = asValidUtf8(addr ? addr : "");
        if (!name.empty())
            out.push_back(bare.empty() ? name : name + " <" + bare + ">");
        else if (!bare.empty())
            out.push_back(bare);
    }
}

std::string memoryStreamBytes(GMimeStream* memory) {
    const GByteArray* bytes =
        gmimeLibrary().g_mime_stream_mem_get_byte_array(gobjectCast<GMimeStreamMem>(memory));
    if (bytes->len == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes->data), bytes->len);
}

double secondsSinceReferenceDate(GDateTime* date) {
    return static_cast<double>(g_date_time_to_unix(date)) - kReferenceDateOffset;
}

} // namespace tintbox::sim::mail
