#include "core/catalog/tcpip_errors.h"

#include "core/catalog/show_message.h"

namespace core {

int ShowTcpIpError(int error_code)
{
    static constexpr const char* kKeys[] = {"E_TCPIP_WSA",  "E_TCPIP_SOCKET",  "E_TCPIP_SETSOCK",
                                            "E_TCPIP_BIND", "E_TCPIP_LOADLIB", "E_TCPIP_DYNABIND"};
    if (error_code >= 1 && error_code <= 6)
        (void)ShowMessage(kKeys[error_code - 1]);
    return 1;
}

}  // namespace core
