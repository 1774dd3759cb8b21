#pragma once

// subSetSlideshowState: the one procedure that starts (true) and stops (false) a slideshow.
// A start steps from the list's last entry to its first, sets the busy status "Slideshow
// running...", locks the rest of the user interface, keeps the screen saver away, opens the
// fullscreen window once per run when "Fullscreen Slideshow" is ticked and starts the
// slideshow view's timer. A stop undoes the lock, withdraws the screen-saver request and
// stops the timer; the status becomes "Fullscreen" while the fullscreen window stays open,
// ready otherwise. A start without a current entry in the file list does nothing.
void subSetSlideshowState(bool pbitRunning);
