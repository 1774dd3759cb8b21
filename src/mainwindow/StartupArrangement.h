#pragma once

class MDIFormMain;

// Loads, places, shows or hides the seven standing windows for layout 1 (normal) or 2
// (compact), sets the compact layout's fit boxes and makes the large view current. Any
// other layout number does nothing.
void subArrangeStartupWindows(MDIFormMain& main, int pbytLayout);
// The file browser's part of the arrangement.
void subArrangeFiletree(MDIFormMain& main, int pbytLayout);
