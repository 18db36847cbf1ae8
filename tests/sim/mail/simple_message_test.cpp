// The quick reading of single-part mail against GMime's whole parse: for every message it
// takes, both readings give the same headers and body; the messages it declines are the ones
// whose reading needs the parse.
#include "sim/mail/mime_reader.hpp"
#include "sim/mail/simple_message.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace tintbox::sim::mail {

// Both readings side by side in a failure, field by field.
void PrintTo(const MessageContents& contents, std::ostream* out) {
    const auto text = [&](const char* name, const std::optional<std::string>& value) {
        *out << name << "=" << (value ? "\"" + *value + "\"" : "none") << " ";
    };
    const auto list = [&](const char* name, const std::optional<std::vector<std::string>>& value) {
        *out << name << "=";
        if (!value)
            *out << "none";
        for (const auto& address : value.value_or(std::vector<std::string>{}))
            *out << "[" << address << "]";
        *out << " ";
    };
    const MessageHeaders& headers = contents.headers;
    text("subject", headers.subject);
    list("from", headers.senders);
    list("to", headers.to);
    list("cc", headers.cc);
    text("id", headers.messageIDHeader);
    *out << "date=" << (headers.dateSent ? std::to_string(*headers.dateSent) : "none") << " body=";
    if (contents.body)
        *out << (contents.body->isHTML ? "html:\"" : "plain:\"") << contents.body->text << "\"";
    else
        *out << "none";
}

} // namespace tintbox::sim::mail

namespace {

using namespace tintbox::sim::mail;

struct MessageCase {
    const char* name;
    const char* bytes;
};

std::string nameOf(const ::testing::TestParamInfo<MessageCase>& info) {
    return info.param.name;
}

class QuickReading : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QuickReading, IsTakenAndAgreesWithTheWholeParse) {
    const std::string bytes = GetParam().bytes;
    ASSERT_TRUE(simpleMessageContents(bytes)) << "the quick reading declined it";
    const auto quick = messageContentsOf(bytes, ContentsReading::Quickest);
    const auto whole = messageContentsOf(bytes, ContentsReading::WholeParse);
    ASSERT_TRUE(whole);
    EXPECT_EQ(quick, whole);
}

INSTANTIATE_TEST_SUITE_P(
    SinglePart, QuickReading,
    ::testing::Values(
        MessageCase{"PlainUtf8", "From: \"Ada L\" <ada@example.org>\nTo: sam@example.com\n"
                                 "Subject: Plan\nDate: Tue, 14 Nov 2023 22:59:30 +0000\n"
                                 "Message-ID: <4.1@bench.example>\nMIME-Version: 1.0\n"
                                 "Content-Type: text/plain; charset=utf-8\n"
                                 "Content-Transfer-Encoding: 8bit\n\nGrüße, Ada\n"},
        MessageCase{"Html", "From: a@example.org\nContent-Type: TEXT/HTML; charset=\"UTF-8\"\n\n"
                            "<p>Hello <b>there</b></p>\n"},
        MessageCase{"NoContentType", "From: a@example.org\nSubject: hi\n\nno type at all\n"},
        MessageCase{"QuotedPrintable",
                    "From: a@example.org\nContent-Type: text/plain; charset=utf-8\n"
                    "Content-Transfer-Encoding: quoted-printable\n\n"
                    "Caf=C3=A9 au lait, a line that is soft=\n broken, and =3D signs\n"},
        MessageCase{"Base64Body", "From: a@example.org\nContent-Transfer-Encoding: BASE64\n\n"
                                  "SGVsbG8sDQp3b3JsZA0K\n"},
        MessageCase{"CrlfBody", "From: a@example.org\n\nline one\r\nline two\r\nlone\rcr\r"},
        MessageCase{"Latin1Body", "From: a@example.org\nContent-Type: text/plain; "
                                  "charset=iso-8859-1\n\nRe\xe7u de paiement\n"},
        MessageCase{"Koi8Body", "From: a@example.org\nContent-Type: text/plain; charset=koi8-r\n"
                                "\n\xf0\xd2\xc9\xd7\xc5\xd4\n"},
        MessageCase{"UnknownCharset", "From: a@example.org\nContent-Type: text/plain; "
                                      "charset=unknown-8bit\n\nbytes \xff\xfe here\n"},
        MessageCase{"Attachment", "From: a@example.org\nContent-Type: text/plain\n"
                                  "Content-Disposition: attachment; filename=notes.txt\n\nnotes\n"},
        MessageCase{"InlineDisposition",
                    "From: a@example.org\nContent-Disposition: inline\n\nshown\n"},
        MessageCase{"EncodedWords",
                    "From: =?UTF-8?B?R3LDvMOfZQ==?= <g@example.org>\n"
                    "Subject: =?utf-8?Q?Caf=C3=A9_=E2=98=95?= and\n =?ISO-8859-1?Q?Re=E7u?=\n"
                    "Cc: =?koi8-r?B?8NLJ18XU?= <p@example.ru>, plain@example.org\n\nbody\n"},
        MessageCase{"FoldedFields", "From: Ada\n\tLovelace <ada@example.org>\nSubject: a long\n "
                                    "subject\nMessage-ID:\n <folded@example>\n\nbody\n"},
        MessageCase{"GroupAndQuotedNames",
                    "From: \"Lovelace, Ada\" <ada@example.org>\n"
                    "To: Team: sam@example.com, \"Bo\" <bo@example.com>;, undisclosed:;\n\nx\n"},
        MessageCase{"RepeatedMessageFields",
                    "From: first@example.org\nFrom: second@example.org\nTo: one@example.org\n"
                    "Subject: first\nSubject: second\nDate: Tue, 14 Nov 2023 22:59:30 +0000\n"
                    "Date: not a date\nMessage-ID: <one@x>\nMessage-ID: <two@x>\n\nbody\n"},
        MessageCase{"LowercaseNames", "from: a@example.org\nsubject: quiet\n"
                                      "content-type: text/html\n\n<i>hi</i>\n"},
        MessageCase{"EmptyValues", "From: a@example.org\nSubject:\nMessage-ID: \nDate:\n\n"},
        MessageCase{"EmptyBody", "From: a@example.org\nSubject: nothing\n\n"},
        MessageCase{"OddFieldNames", "X-Weird_Name!: 1\nFrom: a@example.org\n\nbody\n"},
        MessageCase{"TypeEndedByASpecial",
                    "From: a@example.org\nContent-Type: text/html)\n\n<b>x</b>\n"},
        MessageCase{"OtherLeafType",
                    "From: a@example.org\nContent-Type: application/pdf\n\n%PDF\n"},
        MessageCase{
            "TypeWithComment",
            "From: a@example.org\nContent-Type: text/plain (a note); charset=utf-8\n\nx\n"}),
    nameOf);

constexpr const char* kFrom = "From: a@example.org\nSubject: parts\nMIME-Version: 1.0\n";

std::string multipart(const char* type, const char* rest) {
    return std::string(kFrom) + "Content-Type: " + type + "\n\n" + rest;
}

class QuickMultipart : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QuickMultipart, IsTakenAndAgreesWithTheWholeParse) {
    const std::string bytes = GetParam().bytes;
    ASSERT_TRUE(simpleMessageContents(bytes)) << "the quick reading declined it";
    EXPECT_EQ(messageContentsOf(bytes, ContentsReading::Quickest),
              messageContentsOf(bytes, ContentsReading::WholeParse));
}

const std::string kAlternative = multipart(
    "multipart/alternative; boundary=\"b1\"",
    "prologue text\n--b1\nContent-Type: text/plain; charset=utf-8\n\nplain text\n\n"
    "--b1\nContent-Type: text/html; charset=utf-8\n\n<p>html text</p>\n--b1--\nepilogue\n");
const std::string kMixed = multipart(
    "multipart/mixed; boundary=outer",
    "--outer\nContent-Type: multipart/alternative; boundary=inner\n\n--inner\n"
    "Content-Type: text/plain\n\nplain\n--inner\nContent-Type: text/html; charset=iso-8859-1\n"
    "Content-Transfer-Encoding: quoted-printable\n\n<p>Caf=E9</p>\n--inner--\n\n--outer\n"
    "Content-Type: application/octet-stream; name=\"data.bin\"\n"
    "Content-Disposition: attachment; filename=\"data.bin\"\nContent-Transfer-Encoding: base64\n\n"
    "AAECAwQF\n--outer--");
const std::string kAttachedHtml = multipart(
    "multipart/mixed; boundary=b",
    "--b\nContent-Type: text/html\nContent-Disposition: ATTACHMENT ; filename=page.html\n\n"
    "<p>saved</p>\n--b\n\na part with no fields is plain text\n--b--  \n");
const std::string kLookalikeBoundaries = multipart(
    "multipart/alternative; boundary=b",
    "--b \t\nContent-Type: text/plain\n\n--bb is not a boundary\n--b-- neither\n-- b\n\n--b--\n");
const std::string kBase64Html =
    multipart("multipart/related; boundary=r",
              "--r\nContent-Type: text/html; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
              "PHA+R3LDvMOfZTwvcD4K\n--r\nContent-Type: image/png\n\n\x89PNG\n--r--\n");
const std::string kEmptyParts = multipart("multipart/alternative; boundary=e",
                                          "--e\nContent-Type: text/plain\n\n--e\n\n\n--e--\n");
const std::string kOnlyAttachments = multipart(
    "multipart/mixed; boundary=m",
    "--m\nContent-Type: application/pdf\n\n%PDF\n--m\nContent-Type: text/calendar\n\nBEGIN\n"
    "--m--\n");

INSTANTIATE_TEST_SUITE_P(
    Multipart, QuickMultipart,
    ::testing::Values(MessageCase{"Alternative", kAlternative.c_str()},
                      MessageCase{"NestedWithAttachment", kMixed.c_str()},
                      MessageCase{"AttachedHtml", kAttachedHtml.c_str()},
                      MessageCase{"LookalikeBoundaries", kLookalikeBoundaries.c_str()},
                      MessageCase{"Base64Html", kBase64Html.c_str()},
                      MessageCase{"EmptyParts", kEmptyParts.c_str()},
                      MessageCase{"OnlyAttachments", kOnlyAttachments.c_str()}),
    nameOf);

class WholeParse : public ::testing::TestWithParam<MessageCase> {};

TEST_P(WholeParse, IsLeftTheMessagesItAloneReadsRight) {
    EXPECT_FALSE(simpleMessageContents(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    NotSimple, WholeParse,
    ::testing::Values(
        MessageCase{"MultipartWithoutBoundary",
                    "From: a@example.org\nContent-Type: multipart/mixed\n\nall prologue\n"},
        MessageCase{"MultipartWithoutParts",
                    "From: a@example.org\nContent-Type: multipart/mixed; boundary=b\n\nx\n--b--\n"},
        MessageCase{"MultipartCutShort", "From: a@example.org\nContent-Type: multipart/mixed; "
                                         "boundary=b\n\n--b\nContent-Type: text/plain\n\nx\n"},
        MessageCase{"MultipartWithCrlf", "From: a@example.org\nContent-Type: multipart/mixed; "
                                         "boundary=b\n\n--b\r\n\r\nx\r\n--b--\r\n"},
        MessageCase{"Digest", "From: a@example.org\nContent-Type: multipart/digest; boundary=b\n\n"
                              "--b\n\nFrom: b@x\n\ny\n--b--\n"},
        MessageCase{"AttachedMessagePart",
                    "From: a@example.org\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
                    "Content-Type: message/rfc822\n\nFrom: b@x\n\ny\n--b--\n"},
        MessageCase{"PartWithOddFields",
                    "From: a@example.org\nContent-Type: multipart/mixed; boundary=b\n\n--b\n"
                    "not a field\nContent-Type: text/plain\n\ny\n--b--\n"},
        MessageCase{"BoundaryThatReadsAsAField",
                    "From: a@example.org\nContent-Type: multipart/mixed; boundary=\"a:b\"\n\n"
                    "--a:b\n--a:b\nContent-Type: text/plain\n\nx\n--a:b--\n"},
        MessageCase{"InnerEndedByOuterBoundary",
                    "From: a@example.org\nContent-Type: multipart/mixed; boundary=o\n\n--o\n"
                    "Content-Type: multipart/alternative; boundary=i\n\n--i\n\nx\n--o--\n"},
        MessageCase{"SpacedType", "From: a@example.org\nContent-Type: text / html\n\nx\n"},
        MessageCase{"EncodedWordInType", "From: a@example.org\nContent-Type: "
                                         "=?us-ascii?q?multipart?=/mixed; boundary=b\n\nx\n"},
        MessageCase{"AttachedMessage",
                    "From: a@example.org\nContent-Type: message/rfc822\n\nFrom: b@x\n\ny\n"},
        MessageCase{"TypeWithoutSubtype", "From: a@example.org\nContent-Type: text\n\nx\n"},
        MessageCase{
            "RepeatedContentType",
            "From: a@example.org\nContent-Type: text/plain\nContent-Type: text/html\n\nx\n"},
        MessageCase{"EightBitField", "From: a@example.org\nSubject: Gr\xc3\xbc\xc3\x9f\x65\n\nx\n"},
        MessageCase{"CrlfFields", "From: a@example.org\r\nSubject: x\r\n\r\nbody\r\n"},
        MessageCase{"MboxFromLine",
                    "From a@example.org Tue Nov 14 2023\nFrom: a@example.org\n\nx\n"},
        MessageCase{"NoBlankLine", "From: a@example.org\nSubject: x\n"},
        MessageCase{"BodyStartsTheFile", "Just a note\n"},
        MessageCase{"FoldBeforeAnyField", " From: a@example.org\n\nx\n"},
        MessageCase{"SpaceBeforeColon", "From : a@example.org\n\nx\n"},
        MessageCase{"Uuencoded", "From: a@example.org\nContent-Transfer-Encoding: x-uuencode\n\n"
                                 "begin 644 a.txt\n#86)C\n`\nend\n"},
        MessageCase{"UnreadableAddressList", "From: a@example.org\nTo: ,,,\n\nx\n"},
        MessageCase{"OnlyContentFields", "Content-Type: text/plain\n\nx\n"}),
    nameOf);

// Every message file the project keeps (sample mail, odd real-world mail, the fuzzers' seeds and
// kept findings) read both ways: the readings agree, and the quick one takes most of them.
TEST(MailFilesOfTheProject, ReadTheSameBothWaysAndMostlyQuickly) {
    namespace fs = std::filesystem;
    const fs::path source = TINTBOX_SOURCE_DIR;
    int files = 0;
    int quick = 0;
    for (const fs::path& folder :
         {source / "samples" / "mail", source / "tests" / "interop" / "odd_mail",
          source / "fuzz" / "corpus" / "mail_reader",
          source / "fuzz" / "regressions" / "mail_reader"})
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            ++files;
            quick += simpleMessageContents(bytes.str()) ? 1 : 0;
            EXPECT_EQ(messageContentsOf(bytes.str(), ContentsReading::Quickest),
                      messageContentsOf(bytes.str(), ContentsReading::WholeParse))
                << entry.path();
        }
    EXPECT_GT(files, 60);
    EXPECT_GT(quick, files / 2) << quick << " of " << files << " files read quickly";
}

} // namespace
