/*
 * Keeps the flag that hasStarted reports, and leaves event delivery to the world manager.
 */
#include "engine/core/Manager.h"

#include "engine/core/WorldManager.h"

namespace engine {

int Manager::startUp() {
    started = true;
    return 0;
}

void Manager::shutDown() {
    started = false;
}

int Manager::onEvent(const Event* event) const {
    return WorldManager::getInstance().deliver(event);
}

} // namespace engine
