#include <gtest/gtest.h>

#include "core/IniFile.h"

namespace {

// Whatever the reader finds, the writer writes back and the reader finds again unchanged.
void expectRoundTrip(const QByteArray& bytes) {
  const IniDocument original = IniDocument::parse(bytes);
  IniDocument fresh;
  const auto entries = original.entries();
  for (const auto& entry : entries) fresh.setValue(entry.section, entry.key, *original.value(entry.section, entry.key));
  const IniDocument reread = IniDocument::parse(fresh.serialize());
  const IniDocument rewritten = IniDocument::parse(original.serialize());
  for (const auto& entry : entries) {
    const auto expected = original.value(entry.section, entry.key);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(reread.value(entry.section, entry.key), expected)
        << entry.section.toStdString() << "/" << entry.key.toStdString();
    EXPECT_EQ(rewritten.value(entry.section, entry.key), expected);
  }
}

TEST(IniDocument, RoundTripsNastyInput) {
  const QByteArray inputs[] = {
      QByteArray(),
      "key=before any section\n[A]\nk=1",
      "[A]\r\nk = spaced value \r\n[a]\nk=second section ignored\n",
      "[A\nk=unterminated section\n[ B ]\nK=1\nk=2\n",
      "[x]\rlone=cr\rother=line\r\r",
      QByteArray("[n]\nnul=a\0b\nke\0y=v\n", 18),
      "[u]\n\xff\xfe=\xc3\x28\n\xe2\x82\xac=euro\n",
      "[e]\n=no key\nnoequals\n==\n[]\n x==y= \n",
      "[[odd]]]\nk=v\n[\n]=\n",
      "[S]\nk\xc3\xa9=v\nK\xc3\x89=w\n",
      "[L]\r\nx\n[l]\nhidden=1\n",
  };
  for (const QByteArray& input : inputs) {
    SCOPED_TRACE(input.toStdString());
    expectRoundTrip(input);
  }
}

TEST(IniDocument, LookupIsCaseInsensitiveAndFirstWins) {
  const auto doc = IniDocument::parse("[Saved]\nCbView=1\ncbview=2\n[SAVED]\nCBVIEW=3\nOther=4\n");
  EXPECT_EQ(doc.value("saved", "CBVIEW"), "1");
  EXPECT_EQ(doc.value("SAVED", "other"), std::nullopt);  // only the first section counts
  EXPECT_EQ(doc.value("missing", "x"), std::nullopt);
}

TEST(IniDocument, ByteOrderMarkDoesNotHideTheFirstSection) {
  const auto doc = IniDocument::parse("\xef\xbb\xbf[GLOBAL]\nPICWINS=4\n");
  EXPECT_EQ(doc.value("GLOBAL", "picwins"), "4");
}

TEST(IniDocument, AppendsKeysAtTheEndOfTheirSectionBeforeBlankLines) {
  auto doc = IniDocument::parse("[A]\nx=1\n\n[B]\ny=2\n");
  doc.setValue("a", "Z", "3");
  doc.setValue("C", "w", "4");
  doc.setValue("A", "X", "5");  // keeps the existing spelling
  EXPECT_EQ(doc.serialize(), "[A]\r\nx=5\r\nZ=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
}

}  // namespace
