/*
 * Checks that runtimeErrorFromErrno turns errno values into the classic error numbers and
 * descriptions. ENOENT gives a different error for a file than for a folder.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/RuntimeErrors.h"

TEST(RuntimeErrors, ErrnoMapsToTheClassicNumbers) {
  struct Case {
    int err;
    PathKind kind;
    long number;
    const char* description;
  };
  const Case cases[] = {
      {ENOENT, PathKind::File, 53, "File not found"},
      {ENOENT, PathKind::Folder, 76, "Path not found"},
      {ENOTDIR, PathKind::File, 76, "Path not found"},
      {EACCES, PathKind::File, 75, "Path/File access error"},
      {EROFS, PathKind::File, 75, "Path/File access error"},
      {EEXIST, PathKind::File, 58, "File already exists"},
      {ENOSPC, PathKind::File, 61, "Disk full"},
      {EDQUOT, PathKind::File, 61, "Disk full"},
      {ENAMETOOLONG, PathKind::File, 52, "Bad file name or number"},
      {EIO, PathKind::File, 57, "Device I/O error"},
      {ENOMEM, PathKind::File, 7, "Out of memory"},
  };
  for (const Case& c : cases) {
    // Each case streams the errno into its failure message.
    const AppError e = runtimeErrorFromErrno(c.err, c.kind);
    EXPECT_EQ(e.number, c.number) << c.err;
    EXPECT_EQ(e.description, QString::fromLatin1(c.description)) << c.err;
  }
  // An errno not in the table, called with the default kind, gives number 5 with some non-empty
  // description.
  const AppError other = runtimeErrorFromErrno(EPIPE);
  EXPECT_EQ(other.number, 5);
  EXPECT_FALSE(other.description.isEmpty());
}
