#pragma once

namespace platform {

// Whether the game runs on Android (store links then open the store app). Builds for Android
// answer true; tests may pretend either way.
bool runsOnAndroid();
void setRunsOnAndroidForTesting(bool android);
void resetRunsOnAndroid();

}  // namespace platform
