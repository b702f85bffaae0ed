#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebRequest.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"

// The promotion panel: one image button per promoted game. The link list (gameLinks) is
// downloaded, then the pictures (ImagesURL) one after another; each slot's object shows when
// its picture has arrived, and Loading shows while downloads run. A slot whose picture failed
// stays hidden and is tried again by the next Reload; pictures already shown are not fetched
// again, while the link list always is.
class RecommendedGames : public platform::Component {
 public:
  std::shared_ptr<platform::net::WebRequest> request;  // the download in progress
  std::vector<platform::Ref<platform::Image>> targetSprite;  // one image per slot
  std::vector<std::string> ImagesURL;                  // picture of each slot; not longer than targetSprite
  std::vector<platform::TexturePtr> textures;          // one per slot, made at start
  std::vector<std::string> links;                      // link of each slot, from the list
  std::string gameLinks;                               // address of the link list
  platform::Ref<platform::GameObject> Loading;         // shown while downloads run
  int32_t loadedCount = 0;                             // pictures shown so far

  RecommendedGames() = default;
  RecommendedGames(const RecommendedGames& o);

  void onStart() override;
  void onDestroy() override;

  // Starts the downloads again; a download sequence still running is stopped first.
  void Reload();
  // Opens slot `index`'s link: a web address in the browser, a package identifier as its store
  // page through the scene's MenuTools; a missing or malformed link is refused with a log line.
  void LoadAd(int index);

  bool slotLoaded(int index) const;
  // True while a download sequence runs.
  bool downloading() const { return running_; }

 private:
  platform::Sequence DownloadLinkList(int run);
  platform::Sequence DownloadImages(int run);
  void stopDownloads();
  void makeSlots();
  void showPicture(int slot, platform::net::WebResponse& picture);

  int run_ = 0;  // a sequence of an older run stops at its next step
  bool running_ = false;
  std::vector<bool> loaded_;
};
