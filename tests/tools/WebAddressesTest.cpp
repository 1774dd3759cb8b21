/*
 * Tests turning addresses written in a page into absolute addresses, finding the pictures a page
 * loads, and decoding HTML character references. fctGetAbsoluteUrl and fctGetBaseUrl are checked
 * against a fixed page address. The scanning tests feed page text to fctReadImagesFromSource, once
 * directly and once from a local server, and compare the (name, address) pairs in order. The
 * reference tests check fctDecodeCharacterReferences against the full entity table and its lookup.
 */
#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "RegExpFlags.h"
#include "platform/InetTransfer.h"
#include "support/ScriptedPrompts.h"
#include "tools/HtmlEntityTable.h"
#include "tools/HtmlTags.h"
#include "tools/WebAddresses.h"

namespace {

using Names = std::vector<std::pair<QString, QString>>;

// The pairs keep the scanner's order, so each comparison also checks order and that duplicates are
// left out.
Names namesOf(const std::vector<WebImage>& images) {
  Names names;
  for (const WebImage& image : images) names.emplace_back(image.name, image.url);
  return names;
}

// The source is taken by value because the scanner can rewrite the text it is given, as the
// short-page test shows.
Names scan(const QString& page, QString source) { return namesOf(fctReadImagesFromSource(page, source)); }

}  // namespace

TEST(WebAddresses, AddressesResolveAsABrowserResolvesThem) {
  struct Case {
    const char* written;
    const char* absolute;
  };
  const Case cases[] = {
      {"x.gif", "http://host/a/b/x.gif"},
      {"img/x.gif", "http://host/a/b/img/x.gif"},
      {"/img/x.gif", "http://host/img/x.gif"},
      {"../x.gif", "http://host/a/x.gif"},
      {"../../x.gif", "http://host/x.gif"},
      {"../../../x.gif", "http://host/x.gif"},
      {"./x.gif", "http://host/a/b/x.gif"},
      {"http://other/x.gif", "http://other/x.gif"},
      {"https://other/x.gif", "https://other/x.gif"},
      {"//cdn.example/x.gif", "http://cdn.example/x.gif"},
      {"HTTP://Other.Example:80/x.gif", "http://other.example/x.gif"},
      {" x.gif\n", "http://host/a/b/x.gif"},
      {"im\ng/x.gif", "http://host/a/b/img/x.gif"},
      {"a b.gif", "http://host/a/b/a%20b.gif"},
      {"..\\x.gif", "http://host/a/x.gif"},
      {"x.gif?v=2#top", "http://host/a/b/x.gif?v=2#top"},
      {"?x", "http://host/a/b/page.html?x"},
      {"file:///etc/x.gif", "file:///etc/x.gif"},
      {"", ""},
      {"  ", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fctGetAbsoluteUrl(QString::fromUtf8(c.written), QStringLiteral("http://host/a/b/page.html")),
              QString::fromUtf8(c.absolute))
        << c.written;
  // The scheme of the page carries over: "../" from /a/ under https reaches the https root.
  EXPECT_EQ(fctGetAbsoluteUrl(QStringLiteral("../x.gif"), QStringLiteral("https://host/a/page.html")),
            QStringLiteral("https://host/x.gif"));
  EXPECT_EQ(fctGetAbsoluteUrl(QStringLiteral("//cdn.example/x.gif"), QStringLiteral("https://host/")),
            QStringLiteral("https://cdn.example/x.gif"));
  // A page address with no path is treated as ending in "/".
  EXPECT_EQ(fctGetAbsoluteUrl(QStringLiteral("x.gif"), QStringLiteral("http://host")),
            QStringLiteral("http://host/x.gif"));
  EXPECT_EQ(fctGetAbsoluteUrl(QStringLiteral("x.gif"), QString()), QString());
}

// With true, the base is cut back to the host's root. The file name of "a.gi" is empty, while
// "a.gif" and the last segment of a full address are returned.
TEST(WebAddresses, BaseAndFileName) {
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("http://host/a/b/page.html"), false), QStringLiteral("http://host/a/b/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("http://host/a/b/page.html"), true), QStringLiteral("http://host/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("HTTP://host"), false), QStringLiteral("http://host/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("https://host/x/"), true), QStringLiteral("https://host/"));
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("a.gi")), QString());
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("a.gif")), QStringLiteral("a.gif"));
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("http://h.bc/p/q.jpg")), QStringLiteral("q.jpg"));
}

TEST(WebAddresses, TagFormsAreReadAsABrowserReadsThem) {
  // Each page on http://host/a/b/page.html and the pictures a browser loads for it.
  struct Case {
    const char* page;
    Names images;
  };
  // Attribute values are decoded before resolving, so "&#233;" names the picture café.jpg while
  // its address carries the UTF-8 escape %C3%A9. Only the first src counts, data-src and srcset
  // are ignored, comments, script, style and textarea text are skipped, and an unclosed tag at the
  // end gives nothing.
  const Case cases[] = {
      {R"(<img src="x.gif"/>)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img src='x.gif' />)", {{"x.gif", "http://host/a/b/x.gif"}}},
      // Unquoted, the "/" belongs to the value: an address of a folder, no picture.
      {R"(<img src=x.gif/>)", {}},
      {R"(<img src=x.gif >)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img src = "x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {"<img\nsrc\n=\n'x.gif'\n>", {{"x.gif", "http://host/a/b/x.gif"}}},
      {"<img\tsrc=x.gif>", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<IMG SRC="X.GIF" ALT=big>)", {{"X.GIF", "http://host/a/b/X.GIF"}}},
      {R"(<img src="//cdn.example/x.gif">)", {{"x.gif", "http://cdn.example/x.gif"}}},
      {R"(<img alt="a > b" src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img title='<img src="no.gif">' src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img data-src="lazy.gif" src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img srcset="big.gif 2x" src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img src="x.gif" src="y.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<img src="a&amp;b.gif">)", {{"a&b.gif", "http://host/a/b/a&b.gif"}}},
      {R"(<img src="caf&#233;.jpg">)", {{"caf\u00e9.jpg", "http://host/a/b/caf%C3%A9.jpg"}}},
      {R"(<img src="my pic.gif">)", {{"my pic.gif", "http://host/a/b/my%20pic.gif"}}},
      {R"(<img src="x.gif?v=2">)", {{"x.gif", "http://host/a/b/x.gif?v=2"}}},
      {R"(<!-- <img src="old.gif"> --><img src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<!-- a -- b --><img src="x.gif"><!-- <img src="y.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<!DOCTYPE html><?xml x?><img src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<script>document.write('<img src="s.gif">');</script><img src="x.gif">)",
       {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<style>/* <img src="s.gif"> */</style><textarea><img src="t.gif"></textarea>)", {}},
      {R"(<p title="</p>"><img src="x.gif"></p>)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(a < b <img src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
      {R"(<imgsrc="x.gif"><image src="y.gif"><img src>)", {}},
      {R"(<img src="x.gif")", {}},
      {R"(<img src="data:image/gif;base64,R0lGODlh"><img src="javascript:x.gif">)", {}},
      // A <base href> moves every relative address, wherever the element stands; only the first counts.
      {R"(<base href="/pics/"><img src="x.gif"><img src="/y.gif">)",
       {{"x.gif", "http://host/pics/x.gif"}, {"y.gif", "http://host/y.gif"}}},
      {R"(<img src="x.gif"><base href="http://cdn.example/s/"><base href="/no/">)",
       {{"x.gif", "http://cdn.example/s/x.gif"}}},
      {R"(<base target="_top"><base href="../up/"><img src="x.gif">)", {{"x.gif", "http://host/a/up/x.gif"}}},
      // A base that is no web address is no base.
      {R"(<base href="javascript:top"><img src="x.gif">)", {{"x.gif", "http://host/a/b/x.gif"}}},
  };
  RegExpFlagsGuard guard;
  // The same pictures must be found whatever the shared regular-expression flags are.
  for (bool flags : {false, true}) {
    setRegExpFlags(flags);
    for (const Case& c : cases) {
      // The shortest forms are padded to the length a page needs to be read.
      EXPECT_EQ(scan(QStringLiteral("http://host/a/b/page.html"), QString::fromUtf8(c.page) + QStringLiteral("   ")),
                c.images)
          << c.page;
    }
  }
}

TEST(WebAddresses, ImgTagsWithTheScannerFlags) {
  RegExpFlagsGuard guard;
  setRegExpFlags(true);
  // Records every message box, so the final count shows that scanning never prompts.
  ScriptedPrompts prompts;
  // One picture written three ways.
  EXPECT_EQ(scan(QStringLiteral("http://host/"),
                 QStringLiteral("<img src='pic.gif' width=3><IMG SRC=\"pic.gif\"><Img Src=pic.gif>")),
            (Names{{"pic.gif", "http://host/pic.gif"}}));
  // Over two lines.
  EXPECT_EQ(scan(QStringLiteral("http://host/"), QStringLiteral("<p>\n<img\r\n src=\"a.jpg\"\n></p>")),
            (Names{{"a.jpg", "http://host/a.jpg"}}));
  // Letter case counts in the dictionary; "../b/" comes back to the same address.
  EXPECT_EQ(scan(QStringLiteral("http://host/a/b/page.html"),
                 QStringLiteral("<img src=Pic.GIF><img src=pic.gif><img src=../b/pic.gif>")),
            (Names{{"Pic.GIF", "http://host/a/b/Pic.GIF"}, {"pic.gif", "http://host/a/b/pic.gif"}}));
  // Types the program cannot show, scripts and local files.
  EXPECT_EQ(scan(QStringLiteral("http://host/"),
                 QStringLiteral("<img src=a.png><img src=noext><img src=image.php?id=1><img src=file:///etc/x.gif>")),
            Names{});
  EXPECT_EQ(prompts.count(), 0u);
}

// The limit is ten characters: nine sets tooShort and ten clears it. Line feeds, carriage returns
// and tabs are first removed from the caller's string itself, so "12345\n\r\t6789" shrinks to nine
// characters and is too short.
TEST(WebAddresses, ShortPageLeavesTheListAlone) {
  QString nine = QStringLiteral("123456789");
  bool tooShort = false;
  EXPECT_TRUE(fctReadImagesFromSource(QStringLiteral("http://host/"), nine, &tooShort).empty());
  EXPECT_TRUE(tooShort);
  QString ten = QStringLiteral("1234567890");
  EXPECT_TRUE(fctReadImagesFromSource(QStringLiteral("http://host/"), ten, &tooShort).empty());
  EXPECT_FALSE(tooShort);
  QString withBreaks = QStringLiteral("12345\n\r\t6789");
  fctReadImagesFromSource(QStringLiteral("http://host/"), withBreaks, &tooShort);
  EXPECT_TRUE(tooShort);
  EXPECT_EQ(withBreaks, QStringLiteral("123456789"));
}

// The order follows the page. The second one.gif is left out, skip.png is left out, and a picture
// on another host is kept with its own address.
TEST(WebAddresses, PageFetchedFromALocalServerListsExactlyItsPictures) {
  RegExpFlagsGuard guard;
  setRegExpFlags(true);
  LocalHttpServer server;
  const QByteArray page =
      "<html><body>\n"
      "<IMG SRC=\"one.gif\" alt='x'>\n"
      "<img\n  src='two.JPG'\n  width=\"3\">\n"
      "<Img Src=one.gif>\n"
      "<img src=\"../up.jpeg\">\n"
      "<img src=\"/root.bmp\">\n"
      "<img src=\"http://elsewhere.example/far.gif\">\n"
      "<img src=\"skip.png\">\n"
      "</body></html>\n";
  server.route(QStringLiteral("/dir/sub/page.html"), page);
  InetTransfer inet;
  const QString pageUrl = server.url(QStringLiteral("/dir/sub/page.html"));
  const InetTransfer::Result answer = inet.get(pageUrl);
  ASSERT_TRUE(answer.ok()) << answer.error.toStdString();
  QString source = QString::fromUtf8(answer.body);
  // The base has no trailing slash, since the expected addresses append "/dir" to it.
  const QString base = server.base();
  EXPECT_EQ(namesOf(fctReadImagesFromSource(pageUrl, source)),
            (Names{{"one.gif", base + "/dir/sub/one.gif"},
                   {"two.JPG", base + "/dir/sub/two.JPG"},
                   {"up.jpeg", base + "/dir/up.jpeg"},
                   {"root.bmp", base + "/root.bmp"},
                   {"far.gif", "http://elsewhere.example/far.gif"}}));
}

// The named references are the whole HTML list; the old ones also stand without ";", but
// not in front of "=" or a letter or digit, where they are part of a query.
TEST(HtmlCharacterReferences, DecodeAsABrowserReadsAttributeValues) {
  struct Case {
    const char* written;
    const char16_t* read;
  };
  // "&notit;" stays because "notit" is no name and "not" is followed by a letter, while "&not it"
  // decodes. Numbers 0x80 to 0x9F are read through Windows-1252, so 0x80 → €, except 0x81 and
  // 0x8D, which stay. Zero, surrogates, values past 0x10FFFF and overflowing numbers become
  // U+FFFD. Malformed numbers and a bare "&" stay as written.
  const Case cases[] = {
      {"caf&eacute;.gif", u"caf\u00e9.gif"},
      {"&hellip;&euro;&trade;&Omega;&rarr;", u"\u2026\u20ac\u2122\u03a9\u2192"},
      {"&CounterClockwiseContourIntegral;", u"\u2233"},
      {"&Afr;", u"\U0001D504"},
      {"&NotEqualTilde;", u"\u2242\u0338"},
      {"&fjlig;", u"fj"},
      {"&AMP;&amp;&lt;&GT;&quot;&apos;&nbsp;", u"&&<>\"'\u00a0"},
      {"caf&eacute.gif", u"caf\u00e9.gif"},
      {"&copy 2024", u"\u00a9 2024"},
      {"&notit;", u"&notit;"},
      {"&not it", u"\u00ac it"},
      {"&notin;", u"\u2209"},
      {"?a=1&copy=2", u"?a=1&copy=2"},
      {"?a=1&copyx", u"?a=1&copyx"},
      {"&hellip", u"&hellip"},
      {"&nosuchname;", u"&nosuchname;"},
      {"&Eacute", u"\u00c9"},
      {"&#233;&#xE9;&#XE9", u"\u00e9\u00e9\u00e9"},
      {"&#x1F600;", u"\U0001F600"},
      {"&#x80;&#128;&#x9F;&#x99;", u"\u20ac\u20ac\u0178\u2122"},
      {"&#x81;&#x8D;", u"\u0081\u008d"},
      {"&#0;&#xD800;&#xDFFF;&#x110000;&#99999999999;", u"\ufffd\ufffd\ufffd\ufffd\ufffd"},
      {"&#;&#x;&#a", u"&#;&#x;&#a"},
      {"a&b & c", u"a&b & c"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fctDecodeCharacterReferences(QString::fromUtf8(c.written)), QString::fromUtf16(c.read)) << c.written;
}

TEST(HtmlCharacterReferences, TheTableIsTheWholeSortedList) {
  const auto entities = fctHtmlEntities();
  EXPECT_EQ(entities.size(), 2231u);
  // The names must rise strictly, which also rules out duplicates.
  for (std::size_t i = 1; i < entities.size(); ++i) ASSERT_LT(entities[i - 1].name, entities[i].name) << i;
  // Every name finds itself and decodes to its characters.
  for (const HtmlEntity& entity : entities) {
    const HtmlEntity* found = fctFindHtmlEntity(entity.name);
    // The lookup must return the table's own entry, not an equal copy.
    ASSERT_EQ(found, &entity) << entity.name;
    const QString written = QLatin1Char('&') + QString::fromLatin1(entity.name.data(), entity.name.size());
    // An entry holds one or two code points, and a second of zero means there is only one.
    QString expected = QString::fromUcs4(&entity.first, 1);
    if (entity.second != 0) expected += QString::fromUcs4(&entity.second, 1);
    EXPECT_EQ(fctDecodeCharacterReferences(written), expected) << entity.name;
  }
  // The decode loop writes "&" plus the stored name, yet this lookup finds nothing. So a name that
  // needs ";" stores it, and "hellip" without it matches no entry.
  EXPECT_EQ(fctFindHtmlEntity("hellip"), nullptr);
}
