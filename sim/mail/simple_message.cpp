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

// The fields of the header block at `at`, which ends in a blank line, each line printable ASCII;
// nullopt for anything else, including a first line that is not a field. A message needs a
// field; a part of a multipart may have none.
std::optional<HeaderBlock> plainHeaderBlock(std::string_view bytes, std::size_t at,
                                            bool mayBeEmpty) {
    HeaderBlock block;
    for (;;) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = bytes.substr(at, end - at);
        if (line.empty()) {
            block.bodyStart = end + 1;
            if (block.fields.empty() && !mayBeEmpty)
                return std::nullopt;
            return block;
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

bool isLinearBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A field's value as GMime's header objects give it: unfolded (blanks trimmed, line ends
// dropped), then RFC 2047 words decoded. GMime's decoder gives plain ASCII without "=?" back
// as it was, so only a value with a word to decode goes through it.
std::string decodedValue(const Field& field) {
    std::string_view raw = field.rawValue;
    while (!raw.empty() && isLinearBlank(raw.front()))
        raw.remove_prefix(1);
    while (!raw.empty() && isLinearBlank(raw.back()))
        raw.remove_suffix(1);
    std::string unfolded;
    unfolded.reserve(raw.size());
    for (const char c : raw)
        if (c != '\r' && c != '\n')
            unfolded += c;
    if (unfolded.find("=?") == std::string::npos)
        return unfolded;
    const GStringHandle decoded(
        gmimeLibrary().g_mime_utils_header_decode_text(nullptr, unfolded.c_str()));
    return decoded.get();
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
        if (date)
            g_date_time_unref(date);
        date = gmimeLibrary().g_mime_utils_header_decode_date(decodedValue(*field).c_str());
    }
    if (!date)
        return std::nullopt;
    const double seconds = secondsSinceReferenceDate(date);
    g_date_time_unref(date);
    return seconds;
}

std::optional<MessageHeaders> headersOf(const std::vector<const Field*>& fields) {
    MessageHeaders headers;
    // The first Subject and Message-ID, as a header list looks them up.
    if (const Field* subject = firstNamed(fields, "Subject"))
        headers.subject = asValidUtf8(decodedValue(*subject));
    if (!readAddresses(fields, "From", headers.senders) ||
        !readAddresses(fields, "To", headers.to) || !readAddresses(fields, "Cc", headers.cc))
        return std::nullopt;
    if (const Field* id = firstNamed(fields, "Message-ID"))
        headers.messageIDHeader = trimmedValue(decodedValue(*id));
    headers.dateSent = dateSentOf(fields);
    return headers;
}

bool equalsNoCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           g_ascii_strncasecmp(text.data(), word.data(), word.size()) == 0;
}

// A character of a MIME token: printable ASCII but for blanks and the "tspecials".
bool isTokenChar(char c) {
    return c > ' ' && c < 0x7f &&
           std::string_view("()<>@,;:\\\"/[]?=").find(c) == std::string_view::npos;
}

struct MediaType {
    std::string_view type;
    std::string_view subtype;
};

// "type/subtype" at the start of a Content-Type value, written plainly: tokens on each side of
// the slash, nothing between. GMime's parser and part both read these two tokens and nothing
// else from such a value; anything fancier (a comment first, no subtype) is nullopt.
std::optional<MediaType> plainMediaType(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isTokenChar(text[at]))
        ++at;
    if (at == 0 || at == text.size() || text[at] != '/')
        return std::nullopt;
    const std::size_t start = at + 1;
    std::size_t end = start;
    while (end < text.size() && isTokenChar(text[end]))
        ++end;
    if (end == start)
        return std::nullopt;
    return MediaType{text.substr(0, at), text.substr(start, end - start)};
}

struct EntityType {
    enum class Kind {
        Text,      // text/plain or text/html: a body candidate
        Multipart, // parts to walk
        Other,     // a leaf that is not a text to read (an image, a PDF, text/calendar)
    };
    Kind kind{Kind::Text};
    bool html{false};
    GObjectHandle<GMimeContentType> type; // none for a part without Content-Type
};

// An entity's type as both GMime's parser (from the raw field) and its part object (from the
// decoded value) would see it; nullopt when they could differ or the type needs the whole parse:
// a type not written plainly, which the two read differently when they cannot read it; an
// attached message, which the parser reads as a message of its own; a digest, whose parts are
// messages by default; a Content-* field given twice, where parser and part take different ones.
std::optional<EntityType> entityTypeOf(const std::vector<const Field*>& fields) {
    for (const std::string_view name :
         {"Content-Type", "Content-Transfer-Encoding", "Content-Disposition"}) {
        int count = 0;
        for (const Field* field : fields)
            count += isNamed(*field, name) ? 1 : 0;
        if (count > 1)
            return std::nullopt;
    }
    EntityType entity;
    const Field* field = firstNamed(fields, "Content-Type");
    if (!field)
        return entity; // text/plain
    if (field->rawValue.find("=?") != std::string_view::npos)
        return std::nullopt; // the parser reads the raw field, undecoded
    const std::string value = decodedValue(*field);
    const auto media = plainMediaType(value);
    if (!media || equalsNoCase(media->type, "message") ||
        (equalsNoCase(media->type, "multipart") && equalsNoCase(media->subtype, "digest")))
        return std::nullopt;
    if (equalsNoCase(media->type, "multipart")) {
        entity.kind = EntityType::Kind::Multipart;
    } else if (equalsNoCase(media->type, "text") &&
               (equalsNoCase(media->subtype, "html") || equalsNoCase(media->subtype, "plain"))) {
        entity.html = equalsNoCase(media->subtype, "html");
    } else {
        entity.kind = EntityType::Kind::Other;
        return entity;
    }
    // Parameters (charset, boundary) as the part reads them.
    entity.type.reset(gmimeLibrary().g_mime_content_type_parse(nullptr, value.c_str()));
    if (!entity.type)
        return std::nullopt;
    return entity;
}

// A Content-Disposition of "attachment", read as GMime reads the disposition: the text before
// any parameter, blanks stripped.
bool isAttachment(const std::vector<const Field*>& fields) {
    const Field* field = firstNamed(fields, "Content-Disposition");
    if (!field)
        return false;
    const std::string value = decodedValue(*field);
    std::string_view text = std::string_view(value).substr(0, value.find(';'));
    while (!text.empty() && g_ascii_isspace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && g_ascii_isspace(text.back()))
        text.remove_suffix(1);
    return text.size() == 10 && g_ascii_strncasecmp(text.data(), "attachment", 10) == 0;
}

// What GMime's line-end filter does: CR dropped before LF and at the very end, kept elsewhere.
std::string withUnixLineEnds(std::string_view bytes) {
    if (bytes.find('\r') == std::string_view::npos)
        return std::string(bytes);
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

// A text part found on the walk, kept until the body is chosen.
struct TextPart {
    std::string_view content;
    GMimeContentEncoding encoding{GMIME_CONTENT_ENCODING_DEFAULT};
    std::optional<std::string> charset;
    bool html{false};
};

// The walk over a message's parts in GMime's order, keeping the first inline HTML part and the
// first inline plain one, as the whole parse's reader picks its body. Any step it cannot be sure
// to take as the parser would makes the walk fail, and the whole parse reads the message.
class PartWalk {
public:
    explicit PartWalk(std::string_view bytes) : m_bytes(bytes) {}

    // A part with no parts of its own; false when its reading needs the whole parse.
    bool leaf(const EntityType& entity, const std::vector<const Field*>& fields,
              std::string_view content) {
        if (entity.kind != EntityType::Kind::Text || isAttachment(fields))
            return true; // not a text to read
        std::optional<TextPart>& slot = entity.html ? m_html : m_plain;
        if (slot)
            return true;
        TextPart part{content, GMIME_CONTENT_ENCODING_DEFAULT, std::nullopt, entity.html};
        if (const Field* field = firstNamed(fields, "Content-Transfer-Encoding"))
            part.encoding =
                gmimeLibrary().g_mime_content_encoding_from_string(decodedValue(*field).c_str());
        if (entity.type)
            if (const char* charset =
                    gmimeLibrary().g_mime_content_type_get_parameter(entity.type.get(), "charset"))
                part.charset = charset;
        slot = std::move(part);
        return true;
    }

    // The multipart whose content starts at `at`, which ends past its end boundary's line.
    bool multipart(const EntityType& entity, std::size_t& at, int depth) {
        const char* boundary =
            gmimeLibrary().g_mime_content_type_get_parameter(entity.type.get(), "boundary");
        if (!boundary || depth >= kMaxDepth)
            return false; // without one, all of it is a prologue the reader shows
        m_open.emplace_back(boundary);
        Boundary found = nextBoundary(at); // past the prologue
        if (found != Boundary::Next)
            return false; // no parts, or cut short
        while (found == Boundary::Next) {
            const std::size_t lineEnd = m_bytes.find('\n', at);
            if (lineEnd == std::string_view::npos)
                return false;
            const auto block = plainHeaderBlock(m_bytes, lineEnd + 1, true);
            if (!block || holdsBoundary(lineEnd + 1, block->bodyStart))
                return false;
            std::vector<const Field*> fields;
            for (const Field& field : block->fields)
                fields.push_back(&field);
            const auto type = entityTypeOf(fields);
            if (!type)
                return false;
            at = block->bodyStart;
            if (type->kind == EntityType::Kind::Multipart) {
                if (!multipart(*type, at, depth + 1))
                    return false;
                found = nextBoundary(at); // past its epilogue
            } else {
                const std::size_t start = at;
                found = nextBoundary(at);
                std::string_view content = m_bytes.substr(start, at - start);
                if (!content.empty())
                    content.remove_suffix(1); // the line end before a boundary is the boundary's
                if (!leaf(*type, fields, content))
                    return false;
            }
            if (found != Boundary::Next && found != Boundary::End)
                return false; // cut short, or ended by an enclosing boundary
        }
        const std::size_t lineEnd = m_bytes.find('\n', at);
        at = lineEnd == std::string_view::npos ? m_bytes.size() : lineEnd + 1;
        m_open.pop_back();
        return true;
    }

    // The body the walk found: the HTML part when there is one, else the plain one; nullopt when
    // decoding it needs the whole parse.
    std::optional<std::optional<BodyText>> body() const {
        const std::optional<TextPart>& chosen = m_html ? m_html : m_plain;
        if (!chosen)
            return std::optional<BodyText>();
        auto decoded = transferDecoded(chosen->content, chosen->encoding);
        if (!decoded)
            return std::nullopt;
        return std::optional(BodyText{
            textInUtf8(std::move(*decoded), chosen->charset ? chosen->charset->c_str() : nullptr),
            chosen->html});
    }

private:
    // Far below GMime's own limit of nesting.
    static constexpr int kMaxDepth = 16;

    enum class Boundary {
        None,  // the bytes ended first
        Next,  // the innermost multipart's next part
        End,   // the innermost multipart's end
        Outer, // a boundary of an enclosing multipart
    };

    // "--boundary", "--" more for the end, then only blanks, as GMime matches a boundary line.
    static bool isBoundaryLine(std::string_view line, const std::string& boundary, bool end) {
        if (line.size() < boundary.size() + (end ? 4 : 2) || !line.starts_with("--") ||
            line.substr(2, boundary.size()) != boundary)
            return false;
        std::string_view rest = line.substr(2 + boundary.size());
        if (end) {
            if (!rest.starts_with("--"))
                return false;
            rest.remove_prefix(2);
        }
        for (const char c : rest)
            if (!isLinearBlank(c))
                return false;
        return true;
    }

    Boundary boundaryOf(std::string_view line) const {
        if (!line.starts_with("--"))
            return Boundary::None;
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            const bool innermost = open == m_open.rbegin();
            if (isBoundaryLine(line, *open, true))
                return innermost ? Boundary::End : Boundary::Outer;
            if (isBoundaryLine(line, *open, false))
                return innermost ? Boundary::Next : Boundary::Outer;
        }
        return Boundary::None;
    }

    // Whether a line of [from, to) is a boundary, which ends a part's header block for GMime
    // even where it reads as a field ("--a:b" for the boundary "a:b").
    bool holdsBoundary(std::size_t from, std::size_t to) const {
        for (std::size_t at = from; at < to;) {
            const std::size_t end = m_bytes.find('\n', at);
            if (boundaryOf(m_bytes.substr(at, end - at)) != Boundary::None)
                return true;
            at = end + 1;
        }
        return false;
    }

    // The first boundary line from `at` on, with `at` left at its start.
    Boundary nextBoundary(std::size_t& at) const {
        while (at < m_bytes.size()) {
            const std::size_t end = m_bytes.find('\n', at);
            const std::size_t stop = end == std::string_view::npos ? m_bytes.size() : end;
            if (const Boundary found = boundaryOf(m_bytes.substr(at, stop - at));
                found != Boundary::None)
                return found;
            at = stop == m_bytes.size() ? stop : stop + 1;
        }
        return Boundary::None;
    }

    std::string_view m_bytes;
    std::vector<std::string> m_open; // the boundaries of the multiparts around, innermost last
    std::optional<TextPart> m_html;
    std::optional<TextPart> m_plain;
};

} // namespace

std::optional<MessageContents> simpleMessageContents(std::string_view bytes) {
    if (bytes.starts_with("From "))
        return std::nullopt;
    const auto block = plainHeaderBlock(bytes, 0, false);
    if (!block)
        return std::nullopt;
    // A message keeps the fields of its own; its top part the Content-* ones.
    std::vector<const Field*> messageFields;
    std::vector<const Field*> contentFields;
    for (const Field& field : block->fields)
        (isContentField(field) ? contentFields : messageFields).push_back(&field);
    if (messageFields.empty())
        return std::nullopt;
    const auto type = entityTypeOf(contentFields);
    if (!type)
        return std::nullopt;
    PartWalk walk(bytes);
    if (type->kind == EntityType::Kind::Multipart) {
        // Where a boundary line ends in CR LF, GMime gives back two bytes of the part before it
        // whatever they are; those files are left to it.
        std::size_t at = block->bodyStart;
        if (bytes.find('\r', at) != std::string_view::npos || !walk.multipart(*type, at, 0))
            return std::nullopt;
    } else if (!walk.leaf(*type, contentFields, bytes.substr(block->bodyStart))) {
        return std::nullopt;
    }
    auto body = walk.body();
    if (!body)
        return std::nullopt;
    auto headers = headersOf(messageFields);
    if (!headers)
        return std::nullopt;
    return MessageContents{std::move(*headers), std::move(*body)};
}

} // namespace tintbox::sim::mail
