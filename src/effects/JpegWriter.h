#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

class cDIBSection;

// Writes the bitmap as a baseline JPEG file (the library's standard tables scaled to the
// quality, 4:2:0 colour, JFIF header). Always true: every failure is thrown as AppError:
// 26001 "Failed to initialise the IJL library: <code>" or "Failed to save to JPG <code>"
// (libjpeg's message code), or the file system's error for the target.
//
// The file is written under a temporary name in the target folder and renamed over the
// target only when it is complete and synced to the disk, so a failed write (or a crash
// soon after) leaves an existing file as it was.
// A replaced file's permissions, owner (where allowed) and access and modification times
// carry over to the new one. A read-only target (owner write bit clear) is refused with
// error 75 before anything is written.
bool fctWriteJpegFile(const cDIBSection& pcDIB, const QString& pstrFile, std::int32_t plngQuality);

namespace JpegWriterTesting {
// Makes the output step fail (as a full disk does) once this many bytes have been written;
// nullopt restores normal writing.
void failOutputAfterBytes(std::optional<std::size_t> limit);
// Makes syncing the finished file to the disk fail with this errno value; nullopt restores it.
void failSyncWith(std::optional<int> error);
}  // namespace JpegWriterTesting
