// The printer connection's own calls on POSIX systems.

#include "core/printer/lan_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace kavsar::lan_socket {

Handle duplicate(Handle socket) {
    return ::dup(static_cast<int>(socket));
}
int lastError() {
    return errno;
}
bool endSending(Handle socket) {
    return ::shutdown(static_cast<int>(socket), SHUT_WR) == 0;
}
Answer receive(Handle socket, int& error) {
    char bytes[512];
    const ssize_t count = ::recv(static_cast<int>(socket), bytes, sizeof bytes, MSG_DONTWAIT);
    if (count > 0)
        return Answer::bytes;
    if (count == 0)
        return Answer::end;
    error = errno;
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR ? Answer::nothingYet : Answer::failed;
}
int pendingError(Handle socket) {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(static_cast<int>(socket), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return errno;
    return error;
}
void release(Handle socket) {
    ::close(static_cast<int>(socket));
}

}  // namespace kavsar::lan_socket
