#pragma once

#include "platform/CurlLibrary.h"

// Makes the transfers of one test look for libcurl under another name (one no system has,
// or a library that is no libcurl), and puts the system's back.
class CurlLibraryNamed {
 public:
  explicit CurlLibraryNamed(const char* soname) { CurlLibrary::setSoname(soname); }
  ~CurlLibraryNamed() { CurlLibrary::setSoname({}); }
  CurlLibraryNamed(const CurlLibraryNamed&) = delete;
  CurlLibraryNamed& operator=(const CurlLibraryNamed&) = delete;
};
