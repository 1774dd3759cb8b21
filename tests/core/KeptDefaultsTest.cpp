#include <gtest/gtest.h>

#include "core/KeptDefaults.h"

// What was written comes back from the record as it was, the replaced line whatever it
// holds; an earlier version's "type=app" lines are the common list's added lines.
TEST(KeptDefaults, TheRecordGivesBackEveryLineWritten) {
  const QList<KeptDefault> lines = {
      {QStringLiteral("mimeapps.list"),
       QStringLiteral("Default Applications"),
       QStringLiteral("image/jpeg"),
       QStringLiteral("viewer.desktop"),
       {}},
      {QStringLiteral("xfce-mimeapps.list"), QStringLiteral("Default Applications"), QStringLiteral("inode/directory"),
       QStringLiteral("files.desktop;old.desktop;"), " inode/directory =\told.desktop;\r"},
  };
  const QStringList unkept = {QStringLiteral("image/gif")};
  QList<KeptDefault> read;
  QStringList readUnkept;
  parseKeptDefaultsRecord(keptDefaultsRecordText(QStringLiteral("Glimmerpane"), lines, unkept), &read, &readUnkept);
  EXPECT_EQ(read, lines);
  EXPECT_EQ(readUnkept, unkept);

  read.clear();
  parseKeptDefaultsRecord("# Defaults named in mimeapps.list\nimage/gif=viewer.desktop\n", &read, &readUnkept);
  ASSERT_EQ(read.size(), 1);
  EXPECT_EQ(read[0], (KeptDefault{QStringLiteral("mimeapps.list"),
                                  QStringLiteral("Default Applications"),
                                  QStringLiteral("image/gif"),
                                  QStringLiteral("viewer.desktop"),
                                  {}}));
}
