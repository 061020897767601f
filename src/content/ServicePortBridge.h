#pragma once

#include "content/ServicePorts.h"
#include "game/services/ServicePorts.h"

namespace content {

// A front end's services as the game's: each port wrapped in the game's interface, calls and
// callbacks passed through as they are.
game::ServicePorts BridgeServicePorts(const ServicePorts& ports);

}  // namespace content
