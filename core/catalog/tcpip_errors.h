#pragma once
// The messages of the remote-monitor link's start-up error codes.

namespace core {

// 1 "E_TCPIP_WSA", 2 "E_TCPIP_SOCKET", 3 "E_TCPIP_SETSOCK", 4 "E_TCPIP_BIND", 5 "E_TCPIP_LOADLIB",
// 6 "E_TCPIP_DYNABIND"; other codes show nothing. Returns 1.
int ShowTcpIpError(int error_code);

}  // namespace core
