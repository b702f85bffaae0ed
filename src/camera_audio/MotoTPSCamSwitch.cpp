#include "camera_audio/MotoTPSCamSwitch.hpp"

#include "camera_audio/MotoCamera.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "rider/MotoStatus.hpp"

namespace TarvoScripts {

void MotoTPSCamSwitch::onStart() {
  motoCamera = scene().findObjectOfType<MotoCamera>();
  motoStatus = scene().findObjectOfType<MotoStatus>();
}

void MotoTPSCamSwitch::onLateUpdate() {
  MotoCamera* camera = motoCamera.get();
  if (!camera) return;
  if (externalCharacter) {
    // Once the character has been followed the camera stays on it, hidden or not.
    if (externalCharacter->activeInHierarchy()) camera->target = externalCharacter;
    return;
  }
  MotoStatus* status = motoStatus.get();
  if (status && status->dislodged && status->instantiatedRagdoll) {
    // A ragdoll without its hips leaves the camera where it looked.
    if (platform::Transform* hips = status->instantiatedRagdoll->transform().find("mixamorig:Hips"))
      camera->target = &hips->gameObject();
    return;
  }
  if (platform::GameObject* t = target.get()) camera->target = &t->transform().root()->gameObject();
}

}  // namespace TarvoScripts
