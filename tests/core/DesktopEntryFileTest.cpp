/*
 * Checks that writeDesktopEntryFile creates missing folders, writes exactly the text that
 * desktopEntryText gives, and makes the file executable and readable by others. It also checks
 * that the call fails with AppError number 76 when part of the path is a regular file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/AppError.h"
#include "core/DesktopEntryFile.h"

namespace {

TEST(DesktopEntryFile, FileIsWrittenWholeAndExecutableInAFolderMadeForIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("apps/sub/Glim.desktop"));
  DesktopEntry entry;
  entry.name = QStringLiteral("Glim");
  entry.exec = {QStringLiteral("/bin/true")};
  writeDesktopEntryFile(path, entry);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), desktopEntryText(entry));
  EXPECT_TRUE(file.permissions().testFlag(QFileDevice::ExeOwner));
  EXPECT_TRUE(file.permissions().testFlag(QFileDevice::ReadOther));
  // Counting hidden files too shows that no temporary or partial file is left beside the entry.
  EXPECT_EQ(QDir(dir.filePath(QStringLiteral("apps/sub"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(DesktopEntryFile, FileUnderARegularFileFailsWithPathNotFound) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  DesktopEntry entry;
  entry.name = QStringLiteral("x");
  try {
    // The parent named plain is a file, so no folder can be made there.
    writeDesktopEntryFile(dir.filePath(QStringLiteral("plain/x.desktop")), entry);
    FAIL() << "expected a failure";
  } catch (const AppError& error) {
    EXPECT_EQ(error.number, 76);
  }
}

}  // namespace
