/*
 * Latches direction into buttonPressed from pointer down until pointer up or disable, so
 * controllers can poll it each physics step.
 */
#include "controls/MobileButtonHandler.hpp"

namespace TarvoScripts {

void MobileButtonHandler::onPointerDown(const platform::PointerEvent&) { buttonPressed = direction; }

void MobileButtonHandler::onPointerUp(const platform::PointerEvent&) { buttonPressed = 0; }

void MobileButtonHandler::onDisable() { buttonPressed = 0; }

}  // namespace TarvoScripts
