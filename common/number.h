#pragma once
// Numbers of the catalog builder and the list publisher: single precision, rounded to
// nearest (ties to even) whenever a value is stored, and printed in one form everywhere.
#include "text.h"

using Number = float;

// The value stored into a Number: `value` rounded to single precision. Raises 6 when it is
// beyond the single-precision range (or not a number).
Number ToSingle(double value);
// A Number used as a whole-number argument (row, column, count, index): nearest, halves to even.
// Raises 6 for magnitudes of 2^62 and more.
long RoundWhole(Number value);
// The printed form without the trailing blank of a number item: " 12", "-3", " 1E+07", " .5".
// Raises 6 for an infinite value (what an overflowing sum leaves).
Text FormatSingle(Number value);
// The number at the start of `text`, in double precision; blanks, tabs, CR and LF are passed
// over anywhere; no digits reads as 0. Raises 6 when the magnitude is beyond double range.
double ParseNumber(const Text& text);
