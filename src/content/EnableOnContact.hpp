#pragma once
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

// Switches its components on at the first knock from anything but the ground: a street full
// of props stays silent until the bike hits one (their rest sounds would all start at once).
class EnableOnContact : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Component>> components;

  EnableOnContact() = default;
  EnableOnContact(const EnableOnContact&) = default;

  void onContactEnter(const platform::Collision& c) override;
};
