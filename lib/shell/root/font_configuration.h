#pragma once

namespace kavsar {

// The system's font configuration, which Qt reads on Linux when the first window first lays
// out text (some 5 ms of parsing files, halfway through building the sign-in page), is read
// ahead on a thread of its own from the program's start; the root waits for it before it
// builds the first page, so that Qt finds it read instead of reading it a second time beside
// the thread. Elsewhere both do nothing.
void readFontConfigurationAhead();
void awaitFontConfiguration();

}  // namespace kavsar
