#include "board/network/network.h"

#include "board/network/pppoe_tunnel.h"
#include "engine/support/events.h"
#include "engine/support/variables.h"
#include "platform/protocols/board_variables.h"

namespace board {
namespace {

EFI_IP4_CONFIG_PROTOCOL gIp4Config;
EFI_EVENT gCardArrived;

void AdoptNewCards(EFI_EVENT, void*) {
  for (EFI_HANDLE Card : HandleList(EFI_IP4_PROTOCOL::kServiceBindingGuid)) {
    auto* Driver = HandleProtocol<EFI_SIMPLE_NETWORK_PROTOCOL>(Card);
    // The installation is refused on a card that has been here before.
    if (Driver && !EFI_ERROR(InstallProtocol(Card, &gIp4Config)))
      AttachPppoeTunnel(*Driver);
  }
}

}  // namespace

EFI_STATUS StartNetwork() {
  const auto Settings = ReadVariable<NETWORK_STACK_VARIABLE>(kNetworkStackVariableName, kNetworkStackVariableGuid);
  if (!Settings || !Settings->Enable)
    return EFI_SUCCESS;
  return CreateProtocolNotify(&gCardArrived, EFI_IP4_PROTOCOL::kServiceBindingGuid, AdoptNewCards);
}

}  // namespace board
