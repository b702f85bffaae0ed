#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdProvider.hpp"
#include "platform/ads/AdState.hpp"
#include "platform/scene/Subsystem.hpp"

namespace platform {
class World;
}

namespace platform::ads {

// The advertising SDK of a running game: it owns the provider (the offline one unless another
// is set), takes its reports from any thread, and at each frame's input step lets the provider
// run, applies the reports to the adverts and raises their events, on the main thread. While a
// full-screen advert covers the screen it takes the frame's pointer actions, so the game's UI
// underneath gets none; for that it must join the frame after Input and before the UI's
// EventSystem (the application ensures it right after Input; so should a test world).
class AdService : public Subsystem {
 public:
  struct Report {
    enum class Kind { Loaded, FailedToLoad, Opening, Closed, EarnedReward };
    std::weak_ptr<AdState> ad;
    Kind kind = Kind::Loaded;
    int loadGeneration = 0;  // Loaded and FailedToLoad: the load they answer
    AdError error;
    Reward reward;
  };

  explicit AdService(World& world);
  ~AdService() override;
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // The world's service, made (with the offline provider) when absent.
  static AdService& of(World& world);

  void setProvider(std::unique_ptr<AdProvider> provider);
  AdProvider& provider() { return *provider_; }
  template <class P>
  P* providerAs() {
    return dynamic_cast<P*>(provider_.get());
  }

  std::shared_ptr<AdState> make(AdState::Kind kind, std::string unitId, AdSize size = {},
                                AdPosition position = AdPosition::Top);
  void load(const std::shared_ptr<AdState>& ad, const AdRequest& request);
  void show(const std::shared_ptr<AdState>& ad);
  void destroy(const std::shared_ptr<AdState>& ad);

  // Any thread.
  void post(Report report);

  void beginFrame() override;
  void guiEnd() override;

 private:
  void apply(const Report& r);

  World& world_;
  std::unique_ptr<AdProvider> provider_;
  std::mutex mutex_;
  std::vector<Report> reports_;
};

}  // namespace platform::ads
