#pragma once
#include "platform/scene/GameObject.hpp"

// The world's surfaces that make tyre and scrape effects carry this tag.
inline bool isGround(const platform::GameObject* g) { return g && g->compareTag("Ground"); }
