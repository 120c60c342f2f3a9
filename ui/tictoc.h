// The run timer: tic takes the start time, number_toc gives the seconds since then.
//
// The time is read from a monotonic clock, so a run that spans midnight or a change of
// the system clock is timed by its true length. Tests can put a clock of their own in.
#pragma once

#include <chrono>

// Takes the start time.
void tic();

// Seconds elapsed since the last tic, at the clock's resolution. Leaves the start time as
// it is, so it may be called any number of times. Before the first tic it counts from the
// clock's epoch.
long double number_toc();

namespace tictoc {

using Relogio = std::chrono::steady_clock::time_point (*)();

// The clock tic and number_toc read; nullptr restores std::chrono::steady_clock::now.
void usar_relogio(Relogio relogio);

}  // namespace tictoc
