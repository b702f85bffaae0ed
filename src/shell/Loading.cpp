/*
 * Runs the loading screen on two timers: after 1 s it asks for consent if there is no answer yet,
 * and after loadingDelay it starts loading scene 1. onUpdate shows the load's progress, which
 * counts as 0 until the load exists.
 */
#include "shell/Loading.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "ads/BuildSettings.hpp"
#include "platform/core/Url.hpp"
#include "platform/i18n/Localization.hpp"
#include "platform/scene/World.hpp"
#include "shell/PersistentState.hpp"

const char* Loading::privacyPolicyUrl() { return build_settings::kPrivacyPolicy; }

void Loading::onStart() {
  invokeAfter(1.0, [this] { ShowConsentIfUnanswered(); });
  invokeAfter(loadingDelay, [this] { LoadMainScene(); });
}

void Loading::onUpdate() {
  const float progress = load_ ? load_->progress : 0.0f;
  if (barraProgresso) {
    barraProgresso->anchorMax.x = std::clamp(progress, 0.0f, 1.0f);
  }
  // Rounded to whole percent: a progress of 0.456 shows as 46%.
  if (textoProgresso) {
    textoProgresso->text = fmt::format("{} {}%", platform::tr("Carregando..."),
                                       static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * 100)));
  }
}

void Loading::ShowConsentIfUnanswered() {
  // -1 stands for no answer yet; the buttons store 0 or 1, so an answered popup stays away.
  if (PersistentState(world()).read(keys::npa) != -1) return;
  if (GDPR_Popup) GDPR_Popup->setActive(true);
  world().time().timeScale = 0.0f;
}

void Loading::LoadMainScene() { load_ = world().scenes().loadAsync(1); }

// Either answer also lifts the pause that the popup set.
void Loading::answer(int npa) {
  PersistentState(world()).write(keys::npa, npa);
  if (GDPR_Popup) GDPR_Popup->setActive(false);
  world().time().timeScale = 1.0f;
}

void Loading::OnUserClickAccept() { answer(0); }
void Loading::OnUserClickCancel() { answer(1); }

void Loading::OnUserClickPrivacyPolicy() { platform::openUrl(privacyPolicyUrl()); }
