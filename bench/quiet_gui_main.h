#pragma once

// What a benchmark that drives widgets hands the shared main (quiet_gui_main.cpp).

#include <functional>

namespace kavsar::bench {

// Runs `end` once the benchmarks are done and before the application goes: a program built
// for the whole run (the demo and its window) must not outlive the application it lives in.
void endBeforeTheApplication(std::function<void()> end);

}  // namespace kavsar::bench
