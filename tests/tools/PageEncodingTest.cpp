/*
 * Tests that work out a web page's text encoding from its bytes and Content-Type value, decode the
 * page, and write query text back in that encoding. The first two tests call fctWebPageEncoding,
 * fctDecodeWebPage and fctContentTypeCharset directly on tables of bytes. The server tests fetch
 * pages with InetTransfer and pass the body and content type through decoding and encoding
 * detection into fctReadImagesFromSource, so the picture addresses show the whole path. The last
 * test checks how fctQueryInPageEncoding writes characters the encoding can and cannot hold.
 */
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "platform/InetTransfer.h"
#include "tools/PageEncoding.h"
#include "tools/WebAddresses.h"

namespace {

// Appends 1100 spaces, so anything added after the head starts past byte 1024: with "<html>" the
// meta begins at byte 6 + 1100 = 1106.
QByteArray padded(const QByteArray& head) { return head + QByteArray(1100, ' '); }

}  // namespace

// Which source decides: a byte order mark, then the header, then a meta element in the
// first 1024 bytes, else Windows-1252; a label nobody knows is no decision.
TEST(PageEncoding, TheEncodingComesFromTheFirstSourceThatNamesOne) {
  // The body holds raw bytes, so embedded zero bytes survive, and an empty contentType stands for
  // a missing header.
  struct Case {
    const char* what;
    QByteArray body;
    const char* contentType;
    const char* encoding;
  };
  // The expected names are compared as exact strings, so the spelling and letter case of the
  // returned name, "UTF-8" against "windows-1252", are part of what is tested.
  const Case cases[] = {
      {"nothing said", "<html><img src=x.gif>", "text/html", "windows-1252"},
      {"no header at all", "<html>", "", "windows-1252"},
      {"header", "<html>", "text/html; charset=utf-8", "UTF-8"},
      {"header quoted, any case", "<html>", "text/html;Charset=\"KOI8-R\"", "KOI8-R"},
      {"header latin-1 is read as windows-1252", "<html>", "text/html; charset=ISO-8859-1", "windows-1252"},
      {"header us-ascii too", "<html>", "text/html; charset=us-ascii", "windows-1252"},
      {"header latin-5 is windows-1254", "<html>", "text/html; charset=latin5", "windows-1254"},
      {"header utf-16 stands", "<html>", "text/html; charset=utf-16", "UTF-16LE"},
      {"meta charset", "<html><head><meta charset=\"utf-8\">", "text/html", "UTF-8"},
      {"meta charset unquoted", "<meta charset=windows-1251>", "", "windows-1251"},
      {"meta http-equiv", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-2\">", "",
       "ISO-8859-2"},
      {"meta content quoted charset", "<meta http-equiv=content-type content=\"text/html;charset='gbk'\">", "",
       "GB18030"},
      {"meta content without http-equiv", "<meta name=x content=\"text/html; charset=utf-8\">", "", "windows-1252"},
      {"meta utf-16 means utf-8", "<meta charset=utf-16le>", "", "UTF-8"},
      {"meta after 1024 bytes", padded("<html>") + "<meta charset=utf-8>", "", "windows-1252"},
      {"meta in a comment", "<!-- <meta charset=koi8-r> --><meta charset=utf-8>", "", "UTF-8"},
      {"first known meta", "<meta charset=nonsense><meta charset=utf-8>", "", "UTF-8"},
      {"header beats meta", "<meta charset=utf-8>", "text/html; charset=windows-1252", "windows-1252"},
      {"unknown header, meta", "<meta charset=utf-8>", "text/html; charset=bogus", "UTF-8"},
      {"utf-7 is no encoding", "<meta charset=utf-7>", "text/html; charset=utf-7", "windows-1252"},
      {"BOM beats header", "\xEF\xBB\xBF<html>", "text/html; charset=iso-8859-1", "UTF-8"},
      {"UTF-16 BOM", QByteArray("\xFF\xFE<\0h\0", 6), "text/html; charset=utf-8", "UTF-16LE"},
  };
  // Each case runs on its own, and the label names the one that failed.
  for (const Case& c : cases)
    EXPECT_EQ(fctWebPageEncoding(c.body, QString::fromLatin1(c.contentType)), QString::fromLatin1(c.encoding))
        << c.what;
}

TEST(PageEncoding, PagesDecodeInTheirEncoding) {
  // Windows-1252, as browsers read ISO-8859-1 too: 0x80 is the euro sign.
  EXPECT_EQ(fctDecodeWebPage("caf\xE9 \x80 \x81", "text/html; charset=iso-8859-1"),
            QString::fromUtf16(u"caf\u00e9 \u20ac \u0081"));
  // The byte 0xFF cannot start a UTF-8 sequence, so it decodes to the replacement character
  // U+FFFD.
  EXPECT_EQ(fctDecodeWebPage("caf\xC3\xA9 \xFF", "text/html; charset=utf-8"), QString::fromUtf16(u"caf\u00e9 \ufffd"));
  // The three leading bytes decide the encoding with no header at all and are dropped from the
  // text rather than decoded.
  EXPECT_EQ(fctDecodeWebPage("\xEF\xBB\xBF"
                             "caf\xC3\xA9",
                             ""),
            QString::fromUtf16(u"caf\u00e9"));
  // The length 6 is given because the literal holds zero bytes that would otherwise end the string
  // early.
  EXPECT_EQ(fctDecodeWebPage(QByteArray("\xFF\xFE"
                                        "c\0\xE9\0",
                                        6),
                             ""),
            QString::fromUtf16(u"c\u00e9"));
  // The meta element decides for the bytes after it, so the last byte is read as KOI8-R.
  EXPECT_EQ(fctDecodeWebPage("<meta charset=koi8-r>\xC1", ""), QString::fromUtf16(u"<meta charset=koi8-r>\u0430"));
  // x-user-defined keeps ASCII bytes and maps each high byte to U+F700 plus the byte: 0x80 gives
  // U+F780 and 0xFF gives U+F7FF.
  EXPECT_EQ(fctDecodeWebPage("\x41\x80\xFF", "text/html; charset=x-user-defined"),
            QString::fromUtf16(u"A\uf780\uf7ff"));
  // The ";" inside the quoted q value must not split the parameters, and the backslash-escaped
  // quote in the charset value comes back as a plain quote.
  EXPECT_EQ(fctContentTypeCharset(QStringLiteral("text/html; q=\"a;b\"; charset=\"x\\\"y\"")), QStringLiteral("x\"y"));
}

// A Latin-1 page read from a server: its "café.gif" is requested as a browser requests it,
// the path always percent-encoded in UTF-8.
TEST(PageEncoding, LatinOnePageFromAServerListsItsPicturesByTheirNames) {
  LocalHttpServer server;
  const QByteArray page =
      "<html><body><img src=\"caf\xE9.gif\"><img src=\"na\xEFve.jpg\"><img src=\"p.gif?n=caf\xE9&m=\x80#\xE9\">"
      "</body></html>";
  // The same bytes are served three ways: named in the header, not named at all so the
  // Windows-1252 default applies, and named in a meta element. All three must give the same
  // addresses.
  LocalHttpServer::Route declared = LocalHttpServer::plain(200, page);
  declared.headers = "Content-Type: text/html; charset=ISO-8859-1\r\n";
  server.route(QStringLiteral("/declared.html"), declared);
  server.route(QStringLiteral("/silent.html"), page);
  server.route(QStringLiteral("/meta.html"), "<meta charset=\"iso-8859-1\">" + page);
  for (const char* path : {"/declared.html", "/silent.html", "/meta.html"}) {
    SCOPED_TRACE(path);
    const QString url = server.url(QString::fromLatin1(path));
    InetTransfer inet;
    const InetTransfer::Result answer = inet.get(url);
    ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
    // The decoded text gives the picture names, and the encoding name is passed on separately so
    // that queries can be written back in the page's own bytes.
    QString source = fctDecodeWebPage(answer.body, answer.contentType);
    const QString encoding = fctWebPageEncoding(answer.body, answer.contentType);
    const std::vector<WebImage> images = fctReadImagesFromSource(url, source, nullptr, encoding);
    // The third tag counts as a picture even though its address has a query and a fragment.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].name, QString::fromUtf16(u"caf\u00e9.gif"));
    // The é read from Latin-1 byte 0xE9 is sent in the path as its UTF-8 bytes, C3 A9.
    EXPECT_EQ(images[0].url, server.url(QStringLiteral("/caf%C3%A9.gif")));
    EXPECT_EQ(images[1].url, server.url(QStringLiteral("/na%C3%AFve.jpg")));
    // The query in the page's own encoding, the fragment in UTF-8.
    EXPECT_EQ(images[2].url, server.url(QStringLiteral("/p.gif?n=caf%E9&m=%80#%C3%A9")));
  }
}

// The Content-Type header is passed on exactly as sent, and a reply without one gives an empty
// string rather than a default type.
TEST(PageEncoding, TheAnswersContentTypeIsKept) {
  LocalHttpServer server;
  LocalHttpServer::Route typed = LocalHttpServer::plain(200, "<html>");
  typed.headers = "Content-Type: text/html; charset=koi8-r\r\n";
  server.route(QStringLiteral("/typed"), typed);
  server.route(QStringLiteral("/untyped"), QByteArray("<html>"));
  InetTransfer inet;
  EXPECT_EQ(inet.get(server.url(QStringLiteral("/typed"))).contentType, QStringLiteral("text/html; charset=koi8-r"));
  EXPECT_EQ(inet.get(server.url(QStringLiteral("/untyped"))).contentType, QString());
}

TEST(PageEncoding, QueriesGoOutInThePagesEncoding) {
  struct Case {
    const char16_t* query;
    const char* encoding;
    const char* sent;
  };
  // Ω (937) and U+1F600 (128512) have no Windows-1252 byte, so each is sent as its decimal
  // character reference, and the "&", "#" and ";" of that reference are percent-encoded. Spaces,
  // existing escapes and ASCII stay as they are, and UTF-8 or UTF-16 pages keep the query
  // unchanged.
  const Case cases[] = {
      {u"a=caf\u00e9 \u20ac", "windows-1252", "a=caf%E9 %80"},
      {u"\u03a9\U0001F600", "windows-1252", "%26%23937%3B%26%23128512%3B"},
      {u"q=\u0430", "KOI8-R", "q=%C1"},
      {u"\u65e5", "Shift_JIS", "%93%FA"},
      {u"caf\u00e9", "UTF-8", "caf\u00e9"},
      {u"caf\u00e9", "UTF-16LE", "caf\u00e9"},
      {u"%E9&x=1", "windows-1252", "%E9&x=1"},
      // A stateful encoding is back in ASCII before the next ASCII character and at the end,
      // and its bytes that stand for themselves in a query are written as they are.
      {u"q=\u65e5\u672c\u8a9e&r=1", "ISO-2022-JP", "q=%1B$BF|K\\8l%1B(B&r=1"},
      {u"\u65e5\u20ac\u672c", "ISO-2022-JP", "%1B$BF|%1B(B%26%238364%3B%1B$BK\\%1B(B"},
      // "%" among them is escaped, so the address keeps the meaning of its other escapes.
      {u"\u30a2\uff21", "ISO-2022-JP", "%1B$B%25%22%23A%1B(B"},
      {u"\u8868=1", "Shift_JIS", "%95\\=1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fctQueryInPageEncoding(QString::fromUtf16(c.query), QString::fromLatin1(c.encoding)),
              QString::fromUtf8(c.sent))
        << c.encoding;
}
