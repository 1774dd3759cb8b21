#pragma once

// subSetSlideshowState: starts or stops the slideshow's running state and shows it in the
// status bar and the tray ("Slideshow running...", "Fullscreen" while the fullscreen
// window stays open, ready otherwise).
void subSetSlideshowState(bool running);
