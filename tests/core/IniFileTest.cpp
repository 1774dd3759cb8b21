/*
 * Tests IniDocument, which parses settings bytes, looks up values by section and key, sets values
 * and serializes back to bytes. The checks round-trip odd inputs through parse, setValue and
 * serialize, and compare lookups against a reference lookup run line by line. They also pin down
 * that untouched lines keep their exact bytes and that new keys go at the end of their section,
 * before blank lines. Names compare without case, code point by code point, and only the first
 * section and the first key of a name count.
 */
#include <gtest/gtest.h>

#include "core/IniFile.h"

namespace {

// Whatever the reader finds, the writer writes back and the reader finds again unchanged.
void expectRoundTrip(const QByteArray& bytes) {
  const IniDocument original = IniDocument::parse(bytes);
  IniDocument fresh;
  const auto entries = original.entries();
  // Copies every entry into an empty document, so this checks that setValue alone rebuilds the
  // same lookups.
  for (const auto& entry : entries) fresh.setValue(entry.section, entry.key, *original.value(entry.section, entry.key));
  const IniDocument reread = IniDocument::parse(fresh.serialize());
  // Serializing the parsed original unchanged must keep every lookup too.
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
  // The inputs cover an empty file, a key before any section, sections and keys repeated in
  // another case, lone carriage returns, zero bytes, invalid UTF-8, empty keys, stray brackets and
  // non-ASCII names. The zero-byte input passes its length, 18, because the literal itself holds
  // zero bytes.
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
  // Of CbView=1 and cbview=2, the first wins.
  EXPECT_EQ(doc.value("saved", "CBVIEW"), "1");
  EXPECT_EQ(doc.value("SAVED", "other"), std::nullopt);  // only the first section counts
  EXPECT_EQ(doc.value("missing", "x"), std::nullopt);
}

TEST(IniDocument, ByteOrderMarkDoesNotHideTheFirstSection) {
  const auto doc = IniDocument::parse("\xef\xbb\xbf[GLOBAL]\nPICWINS=4\n");
  // The leading UTF-8 byte order mark is skipped before the first section header.
  EXPECT_EQ(doc.value("GLOBAL", "picwins"), "4");
}

TEST(IniDocument, AppendsKeysAtTheEndOfTheirSectionBeforeBlankLines) {
  auto doc = IniDocument::parse("[A]\nx=1\n\n[B]\ny=2\n");
  doc.setValue("a", "Z", "3");
  doc.setValue("C", "w", "4");
  doc.setValue("A", "X", "5");  // keeps the existing spelling
  // Z lands after x but before the blank line of A, C is added at the end, and the output uses CR
  // LF line ends.
  EXPECT_EQ(doc.serialize(), "[A]\r\nx=5\r\nZ=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
}

TEST(IniDocument, LinesTheProgramLeavesAloneKeepTheirBytes) {
  // Windows-1252 text, a stray byte and spacing the program would not write itself.
  const QByteArray file =
      "; Notes of M\xfcller\r\n[GLOBAL]\r\nPICWINS=3\r\nOwner = M\xfcller \r\n\r\n[Other]\r\nk\xe9y=\x80\x81\r\n";
  auto doc = IniDocument::parse(file);
  // Parsing and then serializing without changes gives back the exact bytes.
  EXPECT_EQ(doc.serialize(), file);
  doc.setValue("GLOBAL", "PICWINS", QString::fromUtf8("f\xc3\xbcnf"));
  doc.setValue("GLOBAL", "NEW", "1");
  // Only the changed PICWINS line is rewritten, as UTF-8; the spaced Owner line and the other
  // section keep their original bytes, and NEW goes before the blank line.
  EXPECT_EQ(doc.serialize(),
            "; Notes of M\xfcller\r\n[GLOBAL]\r\nPICWINS=f\xc3\xbcnf\r\nOwner = M\xfcller \r\nNEW=1\r\n\r\n"
            "[Other]\r\nk\xe9y=\x80\x81\r\n");
}

// The lookup as the format defines it, line by line over the written text.
std::optional<QString> scannedValue(const QByteArray& bytes, const QString& section, const QString& key) {
  const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  bool seenSection = false, inSection = false;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.startsWith(u'[')) {
      // Reaching a new header while inside the matching section ends the search, so a key missing
      // there is not looked for in a later section of the same name: with [A] k=1 and then [a]
      // k=2, looking up a/x finds nothing.
      if (inSection) return std::nullopt;
      const qsizetype close = line.indexOf(u']');
      const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
      // Only the first header with a matching name opens a section; seenSection keeps later ones
      // closed.
      inSection = !seenSection && name.compare(section, Qt::CaseInsensitive) == 0;
      seenSection = seenSection || inSection;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    // The equals sign must follow at least one character, and lines before any section never
    // match.
    if (inSection && equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
      return line.mid(equals + 1).trimmed();
  }
  return std::nullopt;
}

TEST(IniDocument, LookupsStayRightThroughManyEdits) {
  // Names that differ only in case (also beyond ASCII), repeated sections and keys, blank
  // lines that new keys go before, and sections added at the end.
  const QStringList sections{"A", "a", "B", QString::fromUtf8("\xc3\x84rger"), QString::fromUtf8("\xc3\xa4RGER"), "C"};
  const QStringList keys{"k",
                         "K",
                         "x",
                         QString::fromUtf8("\xc3\x9f"),
                         QString::fromUtf8("\xe1\xba\x9e"),
                         "Stra",
                         QString::fromUtf8("\xc3\x96l"),
                         QString::fromUtf8("\xc3\xb6L")};
  auto doc = IniDocument::parse("; head\nk=before\n[A]\nk=1\nK=2\n\n\n[b]\nx = 3\n[a]\nk=hidden\n[B]\nx=hidden\n");
  quint32 seed = 12345;
  // A fixed-seed linear congruential step, so every run makes the same 400 edits.
  const auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 16) % quint32(n));
  };
  for (int step = 0; step < 400; ++step) {
    // After each edit, all 48 section and key pairs are compared with the reference lookup over
    // the freshly written text.
    doc.setValue(sections[next(sections.size())], keys[next(keys.size())], QString::number(step));
    const QByteArray written = doc.serialize();
    for (const QString& section : sections)
      for (const QString& key : keys)
        ASSERT_EQ(doc.value(section, key), scannedValue(written, section, key))
            << "step " << step << ": " << section.toStdString() << "/" << key.toStdString();
  }
  // Reading the written file back finds the same.
  const QByteArray written = doc.serialize();
  const auto reread = IniDocument::parse(written);
  for (const QString& section : sections)
    for (const QString& key : keys) EXPECT_EQ(reread.value(section, key), doc.value(section, key));
}

TEST(IniDocument, NamesFoldCodePointByCodePoint) {
  const auto text = [](std::initializer_list<char16_t> units) {
    // Builds strings from raw UTF-16 units, so lone surrogates can be stored.
    return QStringView(units.begin(), qsizetype(units.size())).toString();
  };
  struct Case {
    const char* what;
    QString stored;
    QString asked;
    bool same;
  };
  const Case cases[] = {
      {"ASCII", "Saved", "sAVED", true},
      {"BMP letters", QString::fromUtf8("\xc3\x84rger \xce\xa3"), QString::fromUtf8("\xc3\xa4RGER \xcf\x83"), true},
      {"different BMP letters", QString::fromUtf8("\xc3\x84"), QString::fromUtf8("\xc3\xb6"), false},
      // U+10400 and U+10428, a case pair outside the BMP.
      {"non-BMP case pair", text({u'A', 0xD801, 0xDC00}), text({u'a', 0xD801, 0xDC28}), true},
      // U+1F600 and U+1FA00 share their low surrogate.
      {"non-BMP sharing a low surrogate", text({0xD83D, 0xDE00}), text({0xD83E, 0xDE00}), false},
      {"lone high surrogate at the end", text({u'a', u'b', 0xD801}), text({u'A', u'B', 0xD801}), true},
      {"different lone high surrogates", text({u'a', 0xD801}), text({u'a', 0xD802}), false},
      {"lone high surrogate before a letter", text({0xD801, u'x'}), text({0xD801, u'X'}), true},
      {"lone low surrogate", text({0xDC00, u'x'}), text({0xDC00, u'X'}), true},
      {"different lone low surrogates", text({0xDC00}), text({0xDC01}), false},
      {"a lone surrogate is no letter", text({u'a', 0xD801}), "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IniDocument doc;
    // The stored name serves as both section and key, and each is then asked for with the other
    // spelling.
    doc.setValue(c.stored, c.stored, "1");
    EXPECT_EQ(doc.value(c.asked, c.stored).has_value(), c.same) << "section";
    EXPECT_EQ(doc.value(c.stored, c.asked).has_value(), c.same) << "key";
    EXPECT_EQ(doc.value(c.asked, c.asked).has_value(), c.same) << "both";
  }
}

}  // namespace
