/*
 * Swaps the local address source for fixed answers: a host name with an error code, its resolved
 * addresses and the interface addresses. It checks which address fctGetLocalIPAddress picks and
 * how fctCheckInetConnection asks through ScriptedPrompts. SourceGuard puts the default source
 * back when each test ends.
 */
#include <gtest/gtest.h>

#include "support/ScriptedPrompts.h"
#include "tools/InetConnection.h"

namespace {

struct SourceGuard {
  ~SourceGuard() { setLocalAddressSource({}); }
};

// The lambdas copy their values, so the source stays valid after install returns.
void install(std::optional<QString> name, std::optional<QStringList> resolved, QStringList interfaces, int error = 0) {
  setLocalAddressSource({[=](int& code) {
                           code = error;
                           return name;
                         },
                         [=](const QString&) { return resolved; }, [=] { return interfaces; }});
}

}  // namespace

TEST(InetConnection, ANonLoopbackAddressCountsAsConnected) {
  SourceGuard guard;
  ScriptedPrompts prompts;
  struct Case {
    std::optional<QStringList> resolved;
    QStringList interfaces;
    const char* expected;
  };
  // Loopback addresses are passed over. A resolved non-loopback address wins, the interfaces are
  // the fallback, and with only loopback the result is empty.
  const Case cases[] = {
      {QStringList{"192.168.1.20"}, {}, "192.168.1.20"},
      // The usual desktop: the host name maps to a loopback address, a card is up.
      {QStringList{"127.0.1.1"}, {"127.0.0.1", "10.0.0.5"}, "10.0.0.5"},
      {QStringList{"127.0.0.1", "::1", "192.168.1.20"}, {}, "192.168.1.20"},
      {std::nullopt, {"2001:db8::7"}, "2001:db8::7"},
      {QStringList{"127.0.1.1"}, {"127.0.0.1", "::1"}, ""},
  };
  for (const Case& c : cases) {
    install(QStringLiteral("box"), c.resolved, c.interfaces);
    EXPECT_EQ(fctGetLocalIPAddress(), QString::fromUtf8(c.expected));
  }
  install(QStringLiteral("box"), QStringList{"192.168.1.20"}, {});
  // With an address, the check returns 6 without asking.
  EXPECT_EQ(fctCheckInetConnection(), 6);
  EXPECT_EQ(prompts.count(), 0u);
}

TEST(InetConnection, WithoutAnAddressTheUserDecides) {
  SourceGuard guard;
  install(QStringLiteral("box"), QStringList{"127.0.0.1"}, {"127.0.0.1"});
  ScriptedPrompts prompts;
  // Yes gives 6 and No gives 7, one question each.
  prompts.answer(PromptAnswer::Yes).answer(PromptAnswer::No);
  EXPECT_EQ(fctCheckInetConnection(), 6);
  EXPECT_EQ(fctCheckInetConnection(), 7);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_EQ(prompts.last().title, QStringLiteral("Connection Error"));
  EXPECT_EQ(prompts.last().text,
            QStringLiteral("Glimmerpane could not detect a valid internet connection. Continue anyway?"));
  EXPECT_EQ(prompts.last().icon, PromptIcon::Warning);
  EXPECT_EQ(prompts.last().buttons, PromptButtons::YesNo);
}

TEST(InetConnection, AFailingHostNameIsReportedThenAsked) {
  SourceGuard guard;
  // With no host name and error 10050, a message answered Ok comes first, then the question
  // answered No, which returns 7.
  install(std::nullopt, std::nullopt, {}, 10050);
  ScriptedPrompts prompts;
  prompts.answer(PromptAnswer::Ok).answer(PromptAnswer::No);
  EXPECT_EQ(fctCheckInetConnection(), 7);
  ASSERT_EQ(prompts.count(), 2u);
  EXPECT_TRUE(prompts.shown()[0].text.contains(
      QStringLiteral("Windows Sockets error  10050 has occurred. Unable to successfully get Host Name.")));
  EXPECT_EQ(prompts.last().title, QStringLiteral("Connection Error"));
}
