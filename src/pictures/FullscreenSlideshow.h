#pragma once

// The fullscreen window's part in a slideshow: opened once per run without waiting for it,
// and its Play/Pause (cmdPlay_Click), which pauses a run at the end of the list and goes
// on from where it stopped.
namespace FullscreenSlideshow {

// Opens the fullscreen window afresh, modeless over the main window, for a running
// slideshow. Its close stops the run and ends the fullscreen state.
void open();

// The window's Play/Pause; without the window, stops a running slideshow or starts a
// paused one.
void playClick();

}  // namespace FullscreenSlideshow
