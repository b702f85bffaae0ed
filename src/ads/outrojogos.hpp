#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// The maker's channels: a one-time reward of 100 money for following the photo channel
// (istagam, "ista") and the video channel (youtube, "yts"); each offer's button hides once
// taken. linkSend opens `link` (the channel's page, set in the scene).
class outrojogos : public platform::Component {
 public:
  std::string link;
  platform::Ref<platform::GameObject> istaa;  // the photo channel's button
  int32_t ista = 0;
  platform::Ref<platform::GameObject> yt;  // the video channel's button
  int32_t yts = 0;

  void onStart() override;
  void onUpdate() override;

  void linkSend();
  void istagam();
  void youtube();
};
