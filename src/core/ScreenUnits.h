#pragma once

// Twips are the unit the program's window sizes have always been written in; one device-
// independent pixel is 15 twips (96 dpi).
inline constexpr int kTwipsPerPixel = 15;

// A length as the centimetres shown to users, with at most two decimals. One pixel counts
// as 0.0263841807909605 cm whatever the screen, so sizes read the same everywhere. With
// inTwips the length is in twips and is converted to pixels first.
double fctPixelsToCmX(long length, bool inTwips);
double fctPixelsToCmY(long length, bool inTwips);
