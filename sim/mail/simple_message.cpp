#include "sim/mail/simple_message.hpp"

#include "sim/mail/gmime_handles.hpp"
#include "sim/mail/mime_text.hpp"

#include <string>
#include <vector>

namespace tintbox::sim::mail {
namespace {

struct Field {
    std::string_view name;
    std::string_view
        rawValue; // after the colon, folds and final line end included, as GMime keeps it
};

struct HeaderBlock {
    std::vector<Field> fields;
    std::size_t bodyStart{0};
};

bool isPlainHeaderByte(char c) {
    return (c >= ' ' && c <= '~') || c == '\t';
}

// A field name as GMime reads one without complaint, so both readings split the block alike.
bool isFieldName(std::string_view name) {
    if (name.empty())
        return false;
    for (const char c : name)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

// The fields of a header block that ends in a blank line, each line printable ASCII; nullopt
// for anything else, including a first line that is not a field.
std::optional<HeaderBlock> plainHeaderBlock(std::string_view bytes) {
    HeaderBlock block;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(at, end - at);
        if (line.empty()) {
            block.bodyStart = end + 1;
            return block.fields.empty() ? std::nullopt : std::optional(std::move(block));
        }
        for (const char c : line)
            if (!isPlainHeaderByte(c))
                return std::nullopt;
        if (line.front() == ' ' || line.front() == '\t') {
            if (block.fields.empty())
                return std::nullopt;
            Field& field = block.fields.back();
            field.rawValue = std::string_view(field.rawValue.data(),
                                              bytes.data() + end + 1 - field.rawValue.data());
        } else {
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos || !isFieldName(line.substr(0, colon)))
                return std::nullopt;
            block.fields.push_back(
                {line.substr(0, colon), bytes.substr(at + colon + 1, end - at - colon)});
        }
        at = end + 1;
    }
}

bool isNamed(const Field& field, std::string_view name) {
    return field.name.size() == name.size() &&
           g_ascii_strncasecmp(field.name.data(), name.data(), name.size()) == 0;
}

bool isContentField(const Field& field) {
    return field.name.size() >= 8 && g_ascii_strncasecmp(field.name.data(), "Content-", 8) == 0;
}

// A field's value as GMime's header objects give it: unfolded, then RFC 2047 words decoded.
GStringHandle decodedValue(const Field& field) {
    const std::string raw(field.rawValue);
    const GStringHandle unfolded(gmimeLibrary().g_mime_utils_header_unfold(raw.c_str()));
    return GStringHandle(gmimeLibrary().g_mime_utils_header_decode_text(nullptr, unfolded.get()));
}

const Field* firstNamed(const std::vector<const Field*>& fields, std::string_view name) {
    for (const Field* field : fields)
        if (isNamed(*field, name))
            return field;
    return nullptr;
}

// A message's addresses of a kind are those of all its fields of that name, in order; false when
// GMime's list parse gives up on one, where a message would keep the addresses read so far.
bool readAddresses(const std::vector<const Field*>& fields, std::string_view name,
                   std::optional<std::vector<std::string>>& out) {
    for (const Field* field : fields) {
        if (!isNamed(*field, name))
            continue;
        const std::string raw(field->rawValue);
        const GObjectHandle<InternetAddressList> list(
            gmimeLibrary().internet_address_list_parse(nullptr, raw.c_str()));
        if (!list)
            return false;
        if (!out)
            out.emplace();
        appendAddresses(list.get(), *out);
    }
    return true;
}

std::optional<double> dateSentOf(const std::vector<const Field*>& fields) {
    // Each Date field replaces the date of those before it, even with one that does not parse.
    GDateTime* date = nullptr;
    for (const Field* field : fields) {
        if (!isNamed(*field, "Date"))
            continue;
        if (const GStringHandle value = decodedValue(*field)) {
            if (date)
                g_date_time_unref(date);
            date = gmimeLibrary().g_mime_utils_header_decode_date(value.get());
        }
    }
    if (!date)
        return std::nullopt;
    const double seconds = secondsSinceReferenceDate(date);
    g_date_time_unref(date);
    return seconds;
}

std::optional<std::string> trimmed(const char* value) {
    if (!value)
        return std::nullopt;
    const std::string_view text(value);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::optional<MessageHeaders> headersOf(const std::vector<const Field*>& fields) {
    MessageHeaders headers;
    // The first Subject and Message-ID, as a header list looks them up.
    if (const Field* subject = firstNamed(fields, "Subject"))
        if (const GStringHandle value = decodedValue(*subject))
            headers.subject = asValidUtf8(value.get());
    if (!readAddresses(fields, "From", headers.senders) ||
        !readAddresses(fields, "To", headers.to) || !readAddresses(fields, "Cc", headers.cc))
        return std::nullopt;
    if (const Field* id = firstNamed(fields, "Message-ID"))
        headers.messageIDHeader = trimmed(decodedValue(*id).get());
    headers.dateSent = dateSentOf(fields);
    return headers;
}

// Whether a type's text names text/plain or text/html outright, so that the parser's reading of
// the raw field and the part's reading of its decoded value cannot tell different types.
std::optional<bool> isHTMLType(std::string_view type) {
    const auto names = [&](std::string_view what) {
        if (type.size() < what.size() ||
            g_ascii_strncasecmp(type.data(), what.data(), what.size()) != 0)
            return false;
        return type.size() == what.size() || type[what.size()] == ';' || type[what.size()] == ' ' ||
               type[what.size()] == '\t';
    };
    if (names("text/html"))
        return true;
    if (names("text/plain"))
        return false;
    return std::nullopt;
}

// What GMime's line-end filter does: CR dropped before LF and at the very end, kept elsewhere.
std::string withUnixLineEnds(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    char previous = 0;
    for (const char c : bytes) {
        if (c == '\n') {
            out += c;
        } else {
            if (previous == '\r')
                out += previous;
            if (c != '\r')
                out += c;
        }
        previous = c;
    }
    return out;
}

std::optional<std::string> transferDecoded(std::string_view content,
                                           GMimeContentEncoding encoding) {
    switch (encoding) {
    case GMIME_CONTENT_ENCODING_BASE64:
    case GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE: {
        GMimeEncoding state;
        gmimeLibrary().g_mime_encoding_init_decode(&state, encoding);
        std::string decoded(gmimeLibrary().g_mime_encoding_outlen(&state, content.size()), '\0');
        decoded.resize(gmimeLibrary().g_mime_encoding_step(&state, content.data(), content.size(),
                                                           decoded.data()));
        return withUnixLineEnds(decoded);
    }
    case GMIME_CONTENT_ENCODING_UUENCODE:
        return std::nullopt; // its "begin" line is the filter's business
    default:
        return withUnixLineEnds(content);
    }
}

// The body of a single-part message whose fields are `fields`: nullopt when the reading is not
// simple after all, an empty optional body when the part is not a text to read.
std::optional<std::optional<BodyText>> bodyOf(const std::vector<const Field*>& fields,
                                              std::string_view content) {
    for (const std::string_view name :
         {"Content-Type", "Content-Transfer-Encoding", "Content-Disposition"}) {
        int count = 0;
        for (const Field* field : fields)
            count += isNamed(*field, name) ? 1 : 0;
        if (count > 1)
            return std::nullopt; // the parser and the part would each pick a different one
    }
    bool html = false;
    GObjectHandle<GMimeContentType> type;
    if (const Field* field = firstNamed(fields, "Content-Type")) {
        const GStringHandle value = decodedValue(*field);
        const std::optional<bool> isHTML = isHTMLType(value ? value.get() : "");
        if (!isHTML)
            return std::nullopt;
        html = *isHTML;
        type.reset(gmimeLibrary().g_mime_content_type_parse(nullptr, value.get()));
        if (!type || !gmimeLibrary().g_mime_content_type_is_type(type.get(), "text",
                                                                 html ? "html" : "plain"))
            return std::nullopt;
    }
    if (const Field* field = firstNamed(fields, "Content-Disposition")) {
        const GStringHandle value = decodedValue(*field);
        const GObjectHandle<GMimeContentDisposition> disposition(
            gmimeLibrary().g_mime_content_disposition_parse(nullptr, value.get()));
        if (disposition &&
            gmimeLibrary().g_mime_content_disposition_is_attachment(disposition.get()))
            return std::optional<BodyText>(); // a file to save, not a text to read
    }
    GMimeContentEncoding encoding = GMIME_CONTENT_ENCODING_DEFAULT;
    if (const Field* field = firstNamed(fields, "Content-Transfer-Encoding"))
        if (const GStringHandle value = decodedValue(*field))
            encoding = gmimeLibrary().g_mime_content_encoding_from_string(value.get());
    auto decoded = transferDecoded(content, encoding);
    if (!decoded)
        return std::nullopt;
    const char* charset =
        type ? gmimeLibrary().g_mime_content_type_get_parameter(type.get(), "charset") : nullptr;
    return std::optional(BodyText{textInUtf8(std::move(*decoded), charset), html});
}

} // namespace

std::optional<MessageContents> simpleMessageContents(std::string_view bytes) {
    if (bytes.starts_with("From "))
        return std::nullopt;
    const auto block = plainHeaderBlock(bytes);
    if (!block)
        return std::nullopt;
    // A message keeps the fields of its own; a single part the Content-* ones.
    std::vector<const Field*> messageFields;
    std::vector<const Field*> contentFields;
    for (const Field& field : block->fields)
        (isContentField(field) ? contentFields : messageFields).push_back(&field);
    if (messageFields.empty())
        return std::nullopt;
    auto body = bodyOf(contentFields, bytes.substr(block->bodyStart));
    if (!body)
        return std::nullopt;
    auto headers = headersOf(messageFields);
    if (!headers)
        return std::nullopt;
    return MessageContents{std::move(*headers), std::move(*body)};
}

} // namespace tintbox::sim::mail
