/*
 * Checks fctCheckUrl against tables of addresses and checks the VbRegExp object it builds on. The
 * check's result depends on the flags of the shared objRegExp, so each check test first saves that
 * object with FlagsGuard and then sets the flags itself. ScriptedPrompts records every message box
 * the check raises.
 */
#include <gtest/gtest.h>

#include "core/UrlCheck.h"
#include "core/VbRegExp.h"
#include "support/ScriptedPrompts.h"

namespace {

// Copies the shared object when built and writes the copy back when destroyed, so flags one test
// sets never reach the next test.
struct FlagsGuard {
  VbRegExp saved = objRegExp();
  ~FlagsGuard() { objRegExp() = saved; }
};

void setFlags(bool on) {
  objRegExp().Global = on;
  objRegExp().IgnoreCase = on;
  objRegExp().Multiline = on;
}

TEST(UrlCheck, AcceptsSchemeThenDotAndTwoOrThreeLettersOrDigits) {
  FlagsGuard guard;
  setFlags(false);
  ScriptedPrompts prompts;
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"http://a.b", false},        {"http://a.bc", true},       {"http://a.bc/page", true},
      {"http://host/", false},      {"ftp://a.bc/x.gif", false}, {"HTTP://A.BC/X.GIF", false},
      {"file:///pics/a.jpg", true}, {"file:/pics/a.jpg", false}, {"http:/", false},
      {"see http://a.bc", false},   {"https://a.bc/x.gif", true}, {"https://a.b", false},
      {"HTTPS://A.BC/X.GIF", false},
  };
  // The second argument is false, so none of these cases may raise a prompt.
  for (const Case& c : cases) EXPECT_EQ(fctCheckUrl(QString::fromUtf8(c.url), false), c.accepted) << c.url;
  EXPECT_EQ(prompts.count(), 0u);
}

// Each address runs with all flags off and then with all on. An upper-case scheme and an address
// on a second line pass only with the flags on.
TEST(UrlCheck, FlagsOnAcceptUpperCaseSchemesAndLaterLines) {
  FlagsGuard guard;
  struct Case {
    const char* url;
    bool off, on;
  };
  const Case cases[] = {
      {"HTTP://A.BC/x.gif http:", false, true},
      {"junk\nhttp://a.bc/x.gif", false, true},
      {"http://a.bc/x.gif", true, true},
  };
  for (const Case& c : cases) {
    setFlags(false);
    EXPECT_EQ(fctCheckUrl(QString::fromUtf8(c.url), false), c.off) << c.url;
    setFlags(true);
    EXPECT_EQ(fctCheckUrl(QString::fromUtf8(c.url), false), c.on) << c.url;
  }
}

TEST(UrlCheck, MessageOnlyForRefusedAddressesLongerThanSixCharacters) {
  FlagsGuard guard;
  setFlags(false);
  ScriptedPrompts prompts;
  EXPECT_FALSE(fctCheckUrl(QStringLiteral("http:/"), true));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_TRUE(fctCheckUrl(QStringLiteral("http://a.bc"), true));
  EXPECT_EQ(prompts.count(), 0u);
  EXPECT_FALSE(fctCheckUrl(QStringLiteral("http://host/"), true));
  ASSERT_EQ(prompts.count(), 1u);
  EXPECT_EQ(prompts.last().text, QStringLiteral("Invalid url, please enter a correct url to scan."));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Information);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Glimmerpane"));
}

// With Global off, Replace and Execute act on the first match only, and with it on they act on
// every match. IgnoreCase lets "src=" match "SRC=". Replace expands $1 and $2 to the groups, so
// "a@b" becomes "b at a".
TEST(VbRegExp, GlobalDecidesBetweenFirstAndEveryMatch) {
  VbRegExp re;
  re.Pattern = QStringLiteral("src=");
  re.IgnoreCase = true;
  EXPECT_EQ(re.Replace(QStringLiteral("SRC=a src=b"), QString()), QStringLiteral("a src=b"));
  re.Global = true;
  EXPECT_EQ(re.Replace(QStringLiteral("SRC=a src=b"), QString()), QStringLiteral("a b"));
  re.Pattern = QStringLiteral("<IMG[^<>]+SRC=[^<>]+>");
  EXPECT_EQ(re.Execute(QStringLiteral("<img src=a.gif><p><IMG SRC=b.jpg>")).size(), 2);
  re.Global = false;
  EXPECT_EQ(re.Execute(QStringLiteral("<img src=a.gif><p><IMG SRC=b.jpg>")).size(), 1);
  re.Pattern = QStringLiteral("(\\w+)@(\\w+)");
  EXPECT_EQ(re.Replace(QStringLiteral("a@b"), QStringLiteral("$2 at $1")), QStringLiteral("b at a"));
}

}  // namespace
