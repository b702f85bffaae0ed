/*
 * Turns the stored consent answer into an advert request, read afresh on every call.
 */
#include "ads/ConsentRequest.hpp"

#include "shell/PersistentState.hpp"

platform::ads::AdRequest consentRequest(platform::World& world) {
  const int32_t npa = PersistentState(world).read(keys::npa);
  return npa == 0 ? platform::ads::AdRequest::defaultRequest() : platform::ads::AdRequest::nonPersonalised();
}
