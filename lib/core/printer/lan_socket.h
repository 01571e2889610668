#pragma once
// The few calls on a printer's TCP connection that Qt does not offer: ending our side of it
// alone, and telling the printer's orderly close from its reset, which Qt reads alike. Plain
// C++, one implementation per system: lan_socket_posix.cpp, and win32/lan_socket.cpp on Windows.

#include <cstdint>

namespace kavsar::lan_socket {

using Handle = std::intptr_t;
constexpr Handle kNone = -1;

enum class Answer { bytes, end, nothingYet, failed };

// A second handle of the same connection, which stays open when the first is closed.
Handle duplicate(Handle socket);
// The system's code of the last failed call.
int lastError();
// Ends our sending side only: the printer reads to the end of the job, then closes its side.
bool endSending(Handle socket);
// Reads what the printer sent without waiting; `error` is set when the answer is `failed`.
Answer receive(Handle socket, int& error);
// The error the connection holds (a reset that came in), or 0.
int pendingError(Handle socket);
void release(Handle socket);

}  // namespace kavsar::lan_socket
