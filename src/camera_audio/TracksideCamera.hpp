#pragma once
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// A low camera standing by the side of the track as a spectator's would: it turns to watch the
// bike go past and, once the bike is far away, moves to a new spot ahead of it.
class TracksideCamera : public platform::Component {
 public:
  // What it watches; the bike's root found in the scene at first enable when unset.
  platform::Ref<platform::GameObject> target;
  float lead = 22.0f;         // m ahead of the bike along its heading where a new spot is taken
  float side = 5.0f;          // m to the bike's right of its line
  float height = 0.6f;        // m above the ground at the bike
  float lookHeight = 0.7f;    // m above the bike's origin of the point looked at
  float maxDistance = 32.0f;  // m; beyond it the camera moves

  void onStart() override;
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void moveAhead();
};
