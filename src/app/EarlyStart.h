#pragma once

#include <thread>

// Reads the desktop's font configuration on a thread of its own from the first moment of
// the process, while the libraries and the application object are set up: the first text
// laid out waits for that reading, which takes longer than any other single step before
// the first picture. The library is the one the toolkit already loaded; where there is none,
// nothing happens. The thread is joined when this object ends.
class FontConfigurationWarmUp {
 public:
  FontConfigurationWarmUp();
  ~FontConfigurationWarmUp();
  FontConfigurationWarmUp(const FontConfigurationWarmUp&) = delete;
  FontConfigurationWarmUp& operator=(const FontConfigurationWarmUp&) = delete;

 private:
  std::thread thread_;
};
