/*
 * Drives the on-foot message board: creation lays out the label, the setters choose its text and
 * visibility, and the GUI pass moves the alpha and draws. Update polls the buttons for the panel,
 * the scene switch and the airborne count.
 */
#include "onfoot/ControlsTutorial.hpp"

#include "onfoot/BasicBehaviourMobile.hpp"
#include "onfoot/VirtualInputRegistry.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/ImmediateGui.hpp"

void ControlsTutorial::onCreate() {
  labelStyle.alignment = platform::TextAlign::MiddleCenter;
  labelStyle.fontSize = 36;
  labelStyle.wordWrap = true;
  labelColor = {1, 1, 1, 0};
  const int screenWidth = static_cast<int>(platform::Canvas::screenSize(world()).x);
  // Centres the label horizontally: a 1280-pixel screen and a width of 550 give a left edge of
  // 365.
  labelRect = {static_cast<float>((screenWidth - labelWidth) / 2), 0, static_cast<float>(labelWidth),
               static_cast<float>(labelHeight)};
  world().time().targetFrameRate = 60;
}

void ControlsTutorial::onUpdate() {
  if (platform::GameObject* panel = commands.get()) panel->setActive(VirtualInputRegistry::GetButton("Submit"));
  CountAirborneFlyPresses();
  if (VirtualInputRegistry::GetButtonDown("Switch")) world().scenes().load(world().scenes().activeIndex() == 0 ? 1 : 0);
}

void ControlsTutorial::CountAirborneFlyPresses() {
  if (!VirtualInputRegistry::GetButtonDown("Fly")) return;
  platform::GameObject* player = scene().findWithTag("Player");
  BasicBehaviourMobile* manager = player ? player->getComponent<BasicBehaviourMobile>() : nullptr;
  if (!manager) return;
  // Only a press made on the ground restarts the count; landing without pressing keeps it.
  if (manager->IsGrounded()) {
    flyPressCount = 0;
    return;
  }
  if (++flyPressCount >= 7 && !manager->IsGrounded())
    if (platform::Transform* mark = player->transform().find(kMarkerPath)) mark->gameObject().setActive(true);
}

void ControlsTutorial::onGui() {
  const float step = time().deltaTime * kFadeRate;
  if (showMessage) {
    // The alpha is tested before the step, so it can end slightly past 0 or 1. A 0.02 s pass moves
    // it by 0.01, about 100 passes for a full fade.
    if (labelColor.a <= 1) labelColor.a += step;
  } else if (labelColor.a > 0) {
    labelColor.a -= step;
  }
  platform::GuiStyle style = labelStyle;
  style.textColor = labelColor;
  // The board keeps the hint's source text and shows it in the language of the moment.
  world().ensure<platform::ImmediateGui>().label(labelRect, platform::tr(messageText), style);
}
