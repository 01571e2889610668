// The printer connection's own calls on Windows (Winsock).

#include "core/printer/lan_socket.h"

#include <winsock2.h>

namespace kavsar::lan_socket {

Handle duplicate(Handle socket) {
    WSAPROTOCOL_INFOW info{};
    if (::WSADuplicateSocketW(static_cast<SOCKET>(socket), ::GetCurrentProcessId(), &info) != 0)
        return kNone;
    const SOCKET copy =
        ::WSASocketW(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &info, 0, WSA_FLAG_OVERLAPPED);
    return copy == INVALID_SOCKET ? kNone : static_cast<Handle>(copy);
}
int lastError() {
    return ::WSAGetLastError();
}
bool endSending(Handle socket) {
    return ::shutdown(static_cast<SOCKET>(socket), SD_SEND) == 0;
}
Answer receive(Handle socket, int& error) {
    char bytes[512];
    const int count = ::recv(static_cast<SOCKET>(socket), bytes, static_cast<int>(sizeof bytes), 0);
    if (count > 0)
        return Answer::bytes;
    if (count == 0)
        return Answer::end;
    error = ::WSAGetLastError();
    return error == WSAEWOULDBLOCK ? Answer::nothingYet : Answer::failed;
}
int pendingError(Handle socket) {
    int error = 0;
    int length = sizeof error;
    if (::getsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &length) != 0)
        return ::WSAGetLastError();
    return error;
}
void release(Handle socket) {
    ::closesocket(static_cast<SOCKET>(socket));
}

}  // namespace kavsar::lan_socket
