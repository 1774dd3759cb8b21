#include <gtest/gtest.h>

#include "core/MimeAppsList.h"

namespace {
const QString kJpeg = QStringLiteral("image/jpeg");
const QString kViewer = QStringLiteral("viewer.desktop");
}  // namespace

// What is added comes out again, and the list is then what it was byte for byte, whatever
// else it holds and however it is spelt.
TEST(MimeAppsList, ADefaultAddedAndTakenBackLeavesTheListAsItWas) {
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
  EXPECT_EQ(mimeAppsWithoutDefault("[X]\na=b\n\n[Default Applications]\nimage/jpeg=viewer.desktop", kJpeg, kViewer),
            "[X]\na=b\n");
}
