#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "RegExpFlags.h"
#include "support/ScriptedPrompts.h"
#include "tools/InetTransfer.h"
#include "tools/WebAddresses.h"

namespace {

using Names = std::vector<std::pair<QString, QString>>;

Names namesOf(const std::vector<WebImage>& images) {
  Names names;
  for (const WebImage& image : images) names.emplace_back(image.name, image.url);
  return names;
}

Names scan(const QString& page, QString source) { return namesOf(fctReadImagesFromSource(page, source)); }

}  // namespace

TEST(WebAddresses, AbsoluteAddressTableUnderBothFlagStates) {
  RegExpFlagsGuard guard;
  struct Case {
    const char* written;
    const char* absolute;
    const char* rest;  // what remains of the written address
  };
  const Case cases[] = {
      {"x.gif", "http://host/a/b/x.gif", "x.gif"},
      {"img/x.gif", "http://host/a/b/img/x.gif", "img/x.gif"},
      {"/img/x.gif", "http://host/img/x.gif", "/img/x.gif"},
      {"../x.gif", "http://host/a/x.gif", "x.gif"},
      {"../../x.gif", "http://host/x.gif", "x.gif"},
      {"http://other/x.gif", "http://other/x.gif", "http://other/x.gif"},
      {"https://other/x.gif", "https://other/x.gif", "https://other/x.gif"},
      {"../../../x.gif", "http://host/x.gif", "x.gif"},
      {"x.g", "", "x.g"},
  };
  for (bool on : {false, true}) {
    setRegExpFlags(on);
    for (const Case& c : cases) {
      QString written = QString::fromUtf8(c.written);
      EXPECT_EQ(fctGetAbsoluteUrl(written, QStringLiteral("http://host/a/b/page.html")), QString::fromUtf8(c.absolute))
          << c.written << " flags " << on;
      EXPECT_EQ(written, QString::fromUtf8(c.rest)) << c.written;
    }
  }
  QString relative = QStringLiteral("../x.gif");
  EXPECT_EQ(fctGetAbsoluteUrl(relative, QStringLiteral("https://host/a/page.html")),
            QStringLiteral("https://host/x.gif"));
  QString empty = QStringLiteral("x.gif");
  EXPECT_EQ(fctGetAbsoluteUrl(empty, QString()), QString());
}

TEST(WebAddresses, BaseCutAndFileName) {
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("http://host/a/b/page.html"), false), QStringLiteral("http://host/a/b/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("http://host/a/b/page.html"), true), QStringLiteral("http://host/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("HTTP://host"), false), QStringLiteral("http://host/"));
  EXPECT_EQ(fctGetBaseUrl(QStringLiteral("https://host/x/"), true), QStringLiteral("https://host/"));
  EXPECT_EQ(fctCutUrlPart(QStringLiteral("../img/a.gif"), true), QStringLiteral("img/a.gif"));
  EXPECT_EQ(fctCutUrlPart(QStringLiteral("http://host/a/b/"), false), QStringLiteral("http://host/a/"));
  EXPECT_EQ(fctCutUrlPart(QStringLiteral("plain"), false), QStringLiteral("plain"));
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("a.gi")), QString());
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("a.gif")), QStringLiteral("a.gif"));
  EXPECT_EQ(fctGetUrlFileName(QStringLiteral("http://h.bc/p/q.jpg")), QStringLiteral("q.jpg"));
}

TEST(WebAddresses, ImgTagsWithTheScannerFlags) {
  RegExpFlagsGuard guard;
  setRegExpFlags(true);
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
  const QString base = server.base();
  EXPECT_EQ(namesOf(fctReadImagesFromSource(pageUrl, source)),
            (Names{{"one.gif", base + "/dir/sub/one.gif"},
                   {"two.JPG", base + "/dir/sub/two.JPG"},
                   {"up.jpeg", base + "/dir/up.jpeg"},
                   {"root.bmp", base + "/root.bmp"},
                   {"far.gif", "http://elsewhere.example/far.gif"}}));
}
