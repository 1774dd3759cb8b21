#pragma once

#include <functional>

class MDIFormMain;

// Loads, places, shows or hides the seven standing windows for layout 1 (normal) or 2
// (compact), sets the compact layout's fit boxes and makes the large view current. Any
// other layout number does nothing.
// With `later`, the views that end hidden (thumbnails, slideshow) are handed to it as one
// step, still in their order, instead of being built now: nobody sees them before the
// first picture, so the start-up builds them after its first paint.
void subArrangeStartupWindows(MDIFormMain& main, int pbytLayout,
                              const std::function<void(std::function<void()>)>& later = {});
// The file browser's part of the arrangement.
void subArrangeFiletree(MDIFormMain& main, int pbytLayout);
