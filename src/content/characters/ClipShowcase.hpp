#pragma once
// Walks a character's animator through a list of parameter settings, a few seconds each, so
// that the showcase shows every clip (idle, walk, run, sprint, jump, fall, land, aim, fly).
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace content {

class ClipShowcase : public platform::Component {
 public:
  struct Step {
    std::string label;
    float seconds = 3;
    float speed = 0;
    bool jump = false, grounded = true, aim = false, fly = false;
  };
  std::vector<Step> steps;
  int first = 0;  // step to start from, so that two characters show different clips
  // A world text that shows the clip playing (optional).
  platform::Ref<platform::GameObject> label;

  // The on-foot steps that show every clip once.
  static std::vector<Step> onFootTour();
  const std::string& currentLabel() const;

  void onStart() override;
  void onUpdate() override;

 private:
  void apply();
  int index_ = 0;
  float elapsed_ = 0;
};

}  // namespace content
