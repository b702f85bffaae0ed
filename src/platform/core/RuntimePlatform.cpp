/*
 * Keeps one process-wide flag that starts from the build target and that tests can override and
 * then put back.
 */
#include "platform/core/RuntimePlatform.hpp"

namespace platform {

namespace {
#ifdef __ANDROID__
constexpr bool kBuiltForAndroid = true;
#else
constexpr bool kBuiltForAndroid = false;
#endif
bool android = kBuiltForAndroid;
}  // namespace

bool runsOnAndroid() { return android; }
void setRunsOnAndroidForTesting(bool a) { android = a; }
void resetRunsOnAndroid() { android = kBuiltForAndroid; }

}  // namespace platform
