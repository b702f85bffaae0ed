/*
 * Ties a label to its msgid, refreshing it on language changes while enabled and catching up in
 * onEnable() on a change missed while disabled.
 */
#include "platform/i18n/LocalizedText.hpp"

#include "platform/i18n/Localization.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

void LocalizedText::onEnable() {
  // Text written by game code survives being disabled and enabled again if the language stayed the
  // same; the initial -1 matches no language.
  if (shownLanguage_ != static_cast<int>(Localization::instance().currentLanguage())) refresh();
  listener_ = Localization::instance().languageChanged.addListener(
      [this](SystemLanguage, SystemLanguage) { refresh(); });
}

void LocalizedText::onDisable() {
  Localization::instance().languageChanged.removeListener(listener_);
  listener_ = 0;
}

void LocalizedText::refresh() {
  shownLanguage_ = static_cast<int>(Localization::instance().currentLanguage());
  if (Text* t = gameObject().getComponent<Text>()) t->text = tr(msgid);
}

void localize(Text& text, std::string msgid) {
  text.text = tr(msgid);
  auto& l = text.gameObject().addComponent<LocalizedText>();
  l.msgid = std::move(msgid);
  // Marks the text as already shown, so a later onEnable() need not write it again.
  l.shownLanguage_ = static_cast<int>(Localization::instance().currentLanguage());
}

}  // namespace platform
