// What the end-to-end tests preload into the program to run it across its clock's wrap and to see
// which clocks it read (libzz_clock_shift.so, built with the tests, never part of the program).
// It stands in front of SDL's millisecond readings: the program's first reading is the one the test
// asks for, and the later ones go on from there with SDL's own, so the 32-bit reading the program
// keeps wraps a few seconds into the run instead of after 49.7 days. It also writes, for the test
// to read, what the program's process saw of its clocks, so that a test that did not shift the
// clock, or whose wall clock did not jump, fails rather than proving nothing.
#pragma once

#include <cstdint>

namespace zz::e2e {

// The program's first millisecond reading, in decimal; unset: SDL's own readings, unshifted.
constexpr const char* kTicksStartVariable = "ZZ_CLOCK_SHIFT_TICKS_START";
// The file that the lines below are appended to; unset: nothing is written.
constexpr const char* kClockReportVariable = "ZZ_CLOCK_SHIFT_REPORT";

// "first N": the program's first reading, shifted, in full (64 bits).
constexpr const char* kFirstReadingLine = "first";
// "wrapped N": the first reading whose low 32 bits, all the program keeps, began again from 0.
constexpr const char* kWrappedLine = "wrapped";
// "wall S": the wall clock's seconds at the first reading, then each time it moved more than a
// minute from where it stood at the reading before (a clock set back or forward).
constexpr const char* kWallClockLine = "wall";
constexpr int64_t kWallClockJumpSeconds = 60;

}  // namespace zz::e2e
