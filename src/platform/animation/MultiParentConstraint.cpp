/*
 * Works out where each source would carry the object, mixes those poses by weight and blends the
 * animated pose toward the result.
 */
#include "platform/animation/MultiParentConstraint.hpp"

namespace platform {

void MultiParentConstraint::evaluate(float w) {
  GameObject* c = constrainedObject.get();
  if (!c) return;
  Transform& ct = c->transform();
  const Vec3 animatedPos = ct.position();
  const Quat animatedRot = ct.rotation();
  // Offsets match sources by index and are taken again only when the counts differ; after
  // replacing a source in place, call resetOffsets().
  if (offsets_.size() != sources.size()) {
    offsets_.clear();
    for (const WeightedSource& s : sources) {
      Offset o;
      if (GameObject* g = s.object.get(); g && maintainOffset) {
        Quat inv = g->transform().rotation().inverse();
        o.position = inv * (animatedPos - g->transform().position());
        o.rotation = inv * animatedRot;
      }
      offsets_.push_back(o);
    }
  }
  Vec3 pos{};
  Quat rot{0, 0, 0, 0};
  float total = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    GameObject* g = sources[i].object.get();
    float sw = sources[i].weight;
    if (!g || sw <= 0) continue;
    Quat sr = g->transform().rotation();
    Vec3 p = g->transform().position() + sr * offsets_[i].position;
    Quat q = sr * offsets_[i].rotation;
    pos += p * sw;
    // q and -q are the same rotation, so one on the opposite side is negated; otherwise the two
    // would cancel in the sum.
    if (total > 0 && Quat::dot(rot, q) < 0) sw = -sw;
    rot = {rot.x + q.x * sw, rot.y + q.y * sw, rot.z + q.z * sw, rot.w + q.w * sw};
    // The negated weight still counts as positive here, since the position sum used it so.
    total += std::fabs(sw);
  }
  if (total <= 0) return;
  pos = pos / total;
  if (constrainPosition) ct.setPosition(Vec3::lerp(animatedPos, pos, w));
  if (constrainRotation) ct.setRotation(Quat::lerp(animatedRot, rot.normalized(), w));
}

}  // namespace platform
