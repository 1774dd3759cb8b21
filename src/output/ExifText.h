#pragma once

#include <QString>

// Number texts of the EXIF listing, written with the user's decimal separator and no
// separators of thousands.

// The shortest form with at most 15 significant digits; a whole number below 10^15 shows
// its plain digits, a larger one the exponent form ("1.84467440737096E+19").
QString exifDecimalText(double value);

// A fixed number of decimals, halves rounded away from zero; a value that rounds to zero
// shows no minus sign.
QString exifFixedText(double value, int decimals);

// The number at the start of a text: blanks are skipped wherever they stand, reading stops
// at the first character that cannot continue a decimal number; 0 when there is none.
double exifLeadingNumber(const QString& text);
