/*
 * Builds the demo scene in a test world, then sets several quality levels in turn and, after a
 * single step for each, looks for that level's Portuguese label in the title text.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/DemoScene.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

namespace {

std::string titleText(platform::World& world) {
  // A missing object or text component comes back as words, so a failed check prints which of the
  // two was absent instead of dereferencing null.
  platform::GameObject* title = world.scene().find("Canvas/Title");
  if (!title) return "no title";
  const auto* text = title->getComponent<platform::Text>();
  return text ? text->text : "no text";
}

TEST(DemoScene, TheTitleNamesTheQualityLevelInUse) {
  testing_support::TestWorld t;
  content::buildDemoScene(t.scene());
  const struct {
    int level;
    const char* label;
  } cases[] = {{0, "Gráfico: Muito baixo"}, {1, "Gráfico: Baixo"}, {3, "Gráfico: Alto"}, {5, "Gráfico: Ultra"}};
  for (const auto& c : cases) {
    platform::QualitySettings::of(t.world()).setQualityLevel(c.level);
    t.step();
    EXPECT_NE(titleText(t.world()).find(c.label), std::string::npos) << c.level << ": " << titleText(t.world());
  }
}

}  // namespace
