/*
 * Tests byte-level edits of mimeapps.list text: adding a type's default line and taking it back,
 * reading a type's applications the way GIO and xdg-mime each do, and putting an application first
 * on the type's lines while recording each changed line. Every edit must undo to the input byte
 * for byte, so comments, blanks, other encodings and a missing final line break pass through
 * untouched.
 */
#include <gtest/gtest.h>

#include "core/MimeAppsList.h"

namespace {
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kViewer = QStringLiteral("viewer.desktop");
}  // namespace

// What is added comes out again, and the list is then what it was byte for byte, whatever
// else it holds and however it is spelt.
TEST(MimeAppsList, ADefaultAddedAndTakenBackLeavesTheListAsItWas) {
  // With no defaults group, one goes at the end after one blank line. Otherwise the line joins the
  // group after its last non-blank line, even after a comment, and before any blank line that ends
  // the group.
  const struct {
    const char* what;
    QByteArray text;
    QByteArray added;
  } cases[] = {
      {"no list yet", "", "[Default Applications]\nimage/jpeg=viewer.desktop\n"},
      {"a list without defaults", "[Added Associations]\nimage/png=a.desktop;\n",
       "[Added Associations]\nimage/png=a.desktop;\n\n[Default Applications]\nimage/jpeg=viewer.desktop\n"},
      {"defaults before another group",
       "[Default Applications]\ntext/plain=e.desktop\n\n[Added Associations]\nx/y=a.desktop;\n",
       "[Default Applications]\ntext/plain=e.desktop\nimage/jpeg=viewer.desktop\n\n[Added "
       "Associations]\nx/y=a.desktop;\n"},
      {"blanks, comments and bytes of another encoding",
       "# caf\xe9\n  [Default Applications]\n  text/plain = e.desktop  \r\n# end\n",
       "# caf\xe9\n  [Default Applications]\n  text/plain = e.desktop  \r\n# end\nimage/jpeg=viewer.desktop\n"},
      {"blank lines at the end", "[Added Associations]\nimage/png=a.desktop;\n\n\n",
       "[Added Associations]\nimage/png=a.desktop;\n\n\n\n[Default Applications]\nimage/jpeg=viewer.desktop\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(mimeAppsNamesDefault(c.text, kJpeg));
    const QByteArray added = mimeAppsWithDefault(c.text, kJpeg, kViewer);
    EXPECT_EQ(added, c.added);
    EXPECT_TRUE(mimeAppsNamesDefault(added, kJpeg));
    // Taking back the same value undoes exactly the addition, including a header the add created
    // and the blank line before it.
    EXPECT_EQ(mimeAppsWithoutDefault(added, kJpeg, kViewer), c.text);
  }
}

TEST(MimeAppsList, OnlyALineOfTheDefaultsThatNamesExactlyTheApplicationIsTakenBack) {
  const QByteArray chosen = "[Default Applications]\nimage/jpeg=paint.desktop\n";
  EXPECT_TRUE(mimeAppsNamesDefault(chosen, kJpeg));
  EXPECT_EQ(mimeAppsWithoutDefault(chosen, kJpeg, kViewer), chosen) << "the user chose another since";
  const QByteArray elsewhere = "[Added Associations]\nimage/jpeg=viewer.desktop;\n";
  EXPECT_FALSE(mimeAppsNamesDefault(elsewhere, kJpeg));
  EXPECT_EQ(mimeAppsWithoutDefault(elsewhere, kJpeg, kViewer), elsewhere);
  EXPECT_TRUE(mimeAppsNamesDefault("[Default Applications]\nimage/jpeg=\n", kJpeg)) << "named, if as nothing";
  EXPECT_FALSE(mimeAppsNamesDefault("[Default Applications]\nimage/jpeg2=x.desktop\n", kJpeg));
  // Rewritten by the desktop's own tools: spaces around "=", a list of one, no final line break.
  EXPECT_EQ(mimeAppsWithoutDefault("[Default Applications]\ntext/plain=e.desktop\nimage/jpeg = viewer.desktop;", kJpeg,
                                   kViewer),
            "[Default Applications]\ntext/plain=e.desktop");
  // When the taken line was its group's only line, the header and the blank line before it go too,
  // so the text ends where the earlier group ended.
  EXPECT_EQ(mimeAppsWithoutDefault("[X]\na=b\n\n[Default Applications]\nimage/jpeg=viewer.desktop", kJpeg, kViewer),
            "[X]\na=b\n");
}

// GIO keeps a repeated key's last line and trims blanks; xdg-mime takes the first line
// that begins exactly "type=" and that line's first id only.
TEST(MimeAppsList, EachReaderFindsTheApplicationsItsOwnWay) {
  // gio is everything GIO reads for the type, and xdgMime is the one id xdg-mime takes; empty
  // means that reader finds nothing.
  const struct {
    const char* what;
    QByteArray text;
    QStringList gio;
    QString xdgMime;
  } cases[] = {
      {"a list",
       "[Default Applications]\nimage/jpeg=gone.desktop;viewer.desktop;\n",
       {QStringLiteral("gone.desktop"), kViewer},
       QStringLiteral("gone.desktop")},
      {"a repeated key",
       "[Default Applications]\nimage/jpeg=a.desktop\nimage/jpeg=b.desktop\n",
       {QStringLiteral("b.desktop")},
       QStringLiteral("a.desktop")},
      {"blanks around the key", "[Default Applications]\n  image/jpeg = viewer.desktop \n", {kViewer}, QString()},
      {"an empty value", "[Default Applications]\nimage/jpeg=\n", {}, QString()},
      {"another group only", "[Added Associations]\nimage/jpeg=viewer.desktop;\n", {}, QString()},
  };
  // With blanks around the key only GIO finds the viewer, since xdg-mime needs the line to begin
  // with exactly "type=".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(mimeAppsDefaultIds(c.text, kJpeg), c.gio);
    EXPECT_EQ(mimeAppsFirstLineId(c.text, kJpeg), c.xdgMime);
  }
}

// The application goes first on every line for the type, so both readers find it, and
// taking back what was written gives the list back byte for byte.
TEST(MimeAppsList, AnApplicationPutFirstIsFoundByBothReadersAndTakenBackExactly) {
  // A rewritten line loses its blanks and Windows line end. A line already starting with the
  // viewer is left alone. With no line, one is added as by the plain add.
  const struct {
    const char* what;
    QByteArray text;
    QByteArray written;
  } cases[] = {
      {"a removed application", "# mine\n[Default Applications]\nimage/jpeg=gone.desktop\nimage/gif=x.desktop\n",
       "# mine\n[Default Applications]\nimage/jpeg=viewer.desktop;gone.desktop\nimage/gif=x.desktop\n"},
      {"no application", "[Default Applications]\nimage/jpeg=\n",
       "[Default Applications]\nimage/jpeg=viewer.desktop\n"},
      {"blanks and a Windows line end", "[Default Applications]\n image/jpeg = old.desktop;\r\n",
       "[Default Applications]\nimage/jpeg=viewer.desktop;old.desktop;\n"},
      {"a repeated key", "[Default Applications]\nimage/jpeg=a.desktop\nimage/jpeg=viewer.desktop;b.desktop\n",
       "[Default Applications]\nimage/jpeg=viewer.desktop;a.desktop\nimage/jpeg=viewer.desktop;b.desktop\n"},
      {"no line yet", "[Default Applications]\ntext/plain=e.desktop\n",
       "[Default Applications]\ntext/plain=e.desktop\nimage/jpeg=viewer.desktop\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One entry per touched line: the value written, and the original line, which is empty when
    // the line was new.
    QList<MimeAppsLineChange> changes;
    const QByteArray written = mimeAppsWithDefaultFirst(c.text, kJpeg, kViewer, &changes);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(mimeAppsDefaultIds(written, kJpeg).value(0), kViewer);
    EXPECT_EQ(mimeAppsFirstLineId(written, kJpeg), kViewer);
    QByteArray restored = written;
    // A new line is taken out as a plain add would be; a replaced line returns only while it still
    // holds the written value.
    for (const MimeAppsLineChange& change : changes)
      restored = change.original.isEmpty() ? mimeAppsWithoutDefault(restored, kJpeg, change.value)
                                           : mimeAppsWithLineRestored(restored, kJpeg, change.value, change.original);
    EXPECT_EQ(restored, c.text);
  }
  // A line the user has changed since is no longer the one written: it stays.
  EXPECT_EQ(mimeAppsWithLineRestored("[Default Applications]\nimage/jpeg=paint.desktop\n", kJpeg,
                                     QStringLiteral("viewer.desktop;gone.desktop"), "image/jpeg=gone.desktop"),
            "[Default Applications]\nimage/jpeg=paint.desktop\n");
}
