#pragma once
#include <atomic>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class BasicBehaviourMobile;

// Base of the on-foot character's behaviours. The behaviour manager on the same object decides
// which behaviour acts and calls its LocalFixedUpdate in each physics step and LocalLateUpdate
// after the frame's work.
class GenericBehaviour : public platform::Component {
 public:
  virtual void LocalFixedUpdate() {}
  virtual void LocalLateUpdate() {}
  // Called on the behaviour in control when another starts overriding it.
  virtual void OnOverride() {}

  int GetBehaviourCode() const { return behaviourCode; }
  bool AllowSprint() const { return sprintAllowed; }

  void onCreate() override;

  // The code of a behaviour class: positive, the same for every instance of the class,
  // different between classes.
  template <class T>
  static int codeOf() {
    static const int code = ++lastCode_;
    return code;
  }

 protected:
  BasicBehaviourMobile* manager() const { return behaviourManager.get(); }

  platform::Ref<BasicBehaviourMobile> behaviourManager;
  int behaviourCode = 0;
  bool sprintAllowed = true;
  const char* speedParam = "Speed";

 private:
  static inline std::atomic<int> lastCode_{0};
};
