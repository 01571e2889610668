#pragma once

namespace host {

class HostWindow;

// Start-up measurement hook for bench/bench_startup: with KAVSAR_EXIT_AFTER_FIRST_FRAME=1 in
// the environment, the program prints one line at the first frame of its window,
//   first-frame elapsed-ms=<ms since the process started> rss-kb=<resident memory, -1 if unknown>
//   pages=<object names of the pages and views shown, outermost first: "AppView,loginView" signed out>
// and then ends with exit code 0. Without the variable it does nothing.
void exitAfterFirstFrameWhenAsked(HostWindow& window);

}  // namespace host
