/*
 * Hangs the rider's gear on whichever body is in view by moving each piece to the bone of the same
 * name. The ragdollChanged signal moves it at once when a ragdoll comes or goes, while
 * onLateUpdate catches the other changes, such as the walker being shown or hidden.
 */
#include "rider/RiderGear.hpp"

#include <string_view>

#include "platform/scene/Transform.hpp"
#include "rider/MotoStatus.hpp"

namespace TarvoScripts {

namespace {

// Depth first and including the root itself; the first match wins where names repeat.
platform::Transform* findDeep(platform::Transform& root, std::string_view name) {
  if (root.gameObject().name == name) return &root;
  for (int i = 0; i < root.childCount(); ++i)
    if (platform::Transform* found = findDeep(*root.child(i), name)) return found;
  return nullptr;
}

}  // namespace

void RiderGear::onStart() {
  if (!status) status = gameObject().getComponent<MotoStatus>();
  MotoStatus* s = status.get();
  if (!s) return;
  // The listener holds a Ref instead of a bare this, so a call after this component is gone does
  // nothing.
  listener_ = s->ragdollChanged.addListener([self = platform::Ref<RiderGear>(this)](platform::GameObject* ragdoll) {
    if (RiderGear* g = self.get()) g->wearOn(ragdoll);
  });
  // A crash already under way when this starts.
  if (s->dislodged) wearOn(s->instantiatedRagdoll.get());
}

void RiderGear::onDestroy() {
  if (MotoStatus* s = status.get(); s && listener_) s->ragdollChanged.removeListener(listener_);
  listener_ = 0;
}

platform::GameObject* RiderGear::wearer() const {
  // A ragdoll comes before the walker, even when both are shown.
  if (const MotoStatus* s = status.get(); s && s->dislodged)
    if (platform::GameObject* ragdoll = s->instantiatedRagdoll.get()) return ragdoll;
  if (platform::GameObject* w = walker.get(); w && w->activeInHierarchy()) return w;
  return nullptr;
}

void RiderGear::onLateUpdate() {
  if (platform::GameObject* who = wearer(); who != wornBy_.get()) wearOn(who);
}

void RiderGear::wearOn(platform::GameObject* body) {
  wornBy_ = body;
  for (Piece& p : pieces) {
    platform::GameObject* gear = p.gear.get();
    platform::GameObject* bone = p.bone.get();
    if (!gear || !bone) continue;
    // The seated rider's bone is the fallback for a null body or a missing bone.
    platform::Transform* parent = &bone->transform();
    if (body)
      if (platform::Transform* onBody = findDeep(body->transform(), bone->name)) parent = onBody;
    // Its place on the bone stays: the ragdoll's bones are a copy of the rider's.
    if (gear->transform().parent() != parent) gear->transform().setParent(parent, false);
  }
}

}  // namespace TarvoScripts
