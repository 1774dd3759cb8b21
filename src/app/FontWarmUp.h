#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own while the application
// object connects to the display: the first text the windows lay out would otherwise wait
// for it on the user-interface thread. Join before the first window is made; the toolkit's
// own loading then finds the configuration in place.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  void join();

 private:
  std::thread thread_;
};
