/*
 * Fills a row of promotion buttons from the network, one download at a time: first the link list,
 * then each picture still missing. Both sequences poll the one shared request every frame, and the
 * run number handed to them tells a sequence when a later Reload or onDestroy has replaced it.
 * makeSlots brings textures, links and loaded_ to the length of targetSprite, so one index serves
 * them all. LoadAd uses whatever link its slot holds at the tap and does not wait for the picture.
 */
#include "ads/RecommendedGames.hpp"

#include "ads/PromoLinks.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/WebClient.hpp"
#include "platform/scene/Scene.hpp"
#include "shell/MenuTools.hpp"

using platform::net::WebClient;

// Only the scene's settings are copied; the request, textures, links and run state start empty, so
// a copy shares no download and builds its own slots.
RecommendedGames::RecommendedGames(const RecommendedGames& o)
    : Component(o), targetSprite(o.targetSprite), ImagesURL(o.ImagesURL), gameLinks(o.gameLinks), Loading(o.Loading) {}

void RecommendedGames::onStart() {
  if (ImagesURL.size() > targetSprite.size())
    platform::log::warn("The promotion panel has {} pictures for {} slots; the extra pictures are left out",
                        ImagesURL.size(), targetSprite.size());
  Reload();
}

void RecommendedGames::makeSlots() {
  // Matching sizes keep the slots, so pictures and links survive a reload. If targetSprite grows
  // from 3 to 4, everything is rebuilt and all pictures are fetched again.
  if (textures.size() == targetSprite.size() && loaded_.size() == targetSprite.size() &&
      links.size() == targetSprite.size())
    return;
  textures.clear();
  for (size_t i = 0; i < targetSprite.size(); ++i) {
    // A small blank stand-in until the picture arrives.
    platform::TexturePtr t = platform::Texture::create(4, 4);
    t->mipmaps = false;
    textures.push_back(std::move(t));
  }
  links.assign(targetSprite.size(), std::string());
  loaded_.assign(targetSprite.size(), false);
  loadedCount = 0;
}

void RecommendedGames::onDestroy() { stopDownloads(); }

void RecommendedGames::stopDownloads() {
  // A waiting sequence cannot be stopped from here; it ends itself when it wakes and finds its
  // number out of date.
  ++run_;
  running_ = false;
  if (request) request->cancel();
  request.reset();
}

void RecommendedGames::Reload() {
  stopDownloads();
  makeSlots();  // a button may reload before the panel started, or after its slots changed
  if (platform::GameObject* l = Loading.get()) l->setActive(true);
  running_ = true;
  startSequence(DownloadLinkList(run_));
}

platform::Sequence RecommendedGames::DownloadLinkList(int run) {
  request = WebClient::of(world()).getText(gameLinks, WebClient::kTextLimit);
  while (!request->isDone()) {
    co_await platform::nextFrame();
    // This must come before the loop reads request again, which by now may be null or belong to a
    // newer run.
    if (run != run_) co_return;
  }
  if (request->ok()) {
    std::vector<std::string> list = parsePromoLinks(request->response().body);
    // With 2 links for 3 slots, the last slot keeps the link it had; surplus links are dropped.
    for (size_t i = 0; i < list.size() && i < links.size(); ++i) links[i] = std::move(list[i]);
  } else {
    platform::log::warn("The promotion link list could not be downloaded from {}: {}", gameLinks,
                        request->response().error);
  }
  request.reset();
  // Pictures are fetched even when the list failed, and running_ stays true across the handover.
  startSequence(DownloadImages(run));
}

platform::Sequence RecommendedGames::DownloadImages(int run) {
  const size_t count = std::min(ImagesURL.size(), targetSprite.size());
  for (size_t i = 0; i < count; ++i) {
    if (loaded_[i]) continue;
    request = WebClient::of(world()).getPicture(ImagesURL[i], WebClient::kPictureLimit);
    while (!request->isDone()) {
      co_await platform::nextFrame();
      if (run != run_) co_return;
    }
    platform::net::WebResponse picture = request->takeResponse();
    request.reset();
    if (picture.ok())
      showPicture(static_cast<int>(i), picture);
    else
      platform::log::warn("Promotion picture {} ({}) did not load: {}", i, ImagesURL[i], picture.error);
  }
  // A run replaced during a wait has returned above, leaving the flag and Loading to its
  // successor.
  running_ = false;
  if (platform::GameObject* l = Loading.get()) l->setActive(false);
}

void RecommendedGames::showPicture(int slot, platform::net::WebResponse& picture) {
  platform::Texture& t = *textures[size_t(slot)];
  t.width = picture.width;
  t.height = picture.height;
  t.format = platform::Texture::Format::Rgba8;
  t.rgba = std::move(picture.rgba);  // no copy on the main thread: the renderer uploads it
  ++t.version;
  if (platform::Image* image = targetSprite[size_t(slot)].get()) {
    image->texture = textures[size_t(slot)];
    image->gameObject().setActive(true);
  }
  loaded_[size_t(slot)] = true;
  ++loadedCount;
}

bool RecommendedGames::slotLoaded(int index) const {
  return index >= 0 && size_t(index) < loaded_.size() && loaded_[size_t(index)];
}

void RecommendedGames::LoadAd(int index) {
  // The negative test comes first because a cast of -1 to size_t would give a huge index.
  if (index < 0 || size_t(index) >= links.size() || links[size_t(index)].empty()) {
    platform::log::info("Promotion slot {} has no link yet", index);
    return;
  }
  const std::string& link = links[size_t(index)];
  switch (classifyPromoLink(link)) {
    case PromoLinkKind::WebAddress: platform::openUrl(link); break;
    case PromoLinkKind::PackageId:
      if (MenuTools* tools = scene().findObjectOfType<MenuTools>())
        tools->OpenGooglePlay(link);
      else
        platform::log::warn("No menu tools in the scene to open the store page of {}", link);
      break;
    case PromoLinkKind::Invalid:
      platform::log::warn("Refused the promotion link of slot {} (\"{}\"): neither a secure web address nor a package identifier",
                          index, link);
      break;
  }
}
