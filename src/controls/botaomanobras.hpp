#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// Shows one of five groups of stunt controls at a time; each operation is bound to a button.
class botaomanobras : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> manobra0;
  std::vector<platform::Ref<platform::GameObject>> manobra1;
  std::vector<platform::Ref<platform::GameObject>> manobra2;
  std::vector<platform::Ref<platform::GameObject>> manobra3;
  std::vector<platform::Ref<platform::GameObject>> manobra4;

  void manobrav0() { show(0); }
  void manobrav1() { show(1); }
  void manobrav2() { show(2); }
  void manobrav3() { show(3); }
  void manobrav4() { show(4); }

 private:
  // Walks the groups in order, so an object listed in several ends as the last one says.
  void show(int group);
};
