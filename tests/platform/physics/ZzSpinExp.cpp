/*
 * Measures how well a fully locked, freely spinning wheel joint holds at high wheel speeds, for
 * two substep lengths, two leans and five speeds. Every combination gets a new world, in which a
 * kinematic chassis is moved at constant speed and pulls the wheel along for 3 s. The worst errors
 * are printed, not checked, so the test reports figures without failing on them.
 */
#include <cmath>
#include <cstdio>
#include "platform/physics/PhysicsFixture.hpp"
namespace physics_test {
TEST_F(PhysicsTest, ZzSpin) {
  for (float sub : {0.005f, 0.01f}) for (float lean : {0.f, 20.f}) for (float v : {10.f, 25.f, 37.f, 50.f, 70.f}) {
    World w2;
    PhysicsWorld& ph = PhysicsWorld::of(w2);
    ph.setMaxSubstep(sub);
    GameObject& g = w2.scene().createObject("Ground");
    // At 70 m/s the run covers 210 m from z = -1500, well inside the mesh.
    const float h = 2000;
    g.addComponent<MeshCollider>().setMesh({{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}}, {0, 2, 1, 0, 3, 2});
    const float r = 0.31f;
    GameObject& c = w2.scene().createObject("Chassis");
    c.transform().setPosition({0, r, -1500});
    c.transform().setRotation(Quat::euler(0, 0, lean));
    c.addComponent<BoxCollider>().setSize({0.05f, 0.05f, 0.05f});
    auto& cb = c.addComponent<RigidBody>();
    cb.setMass(170);
    cb.setIsKinematic(true);
    GameObject& wh = w2.scene().createObject("Wheel");
    wh.transform().setPosition({0, r, -1500});
    wh.transform().setRotation(Quat::euler(0, 0, lean));
    wh.addComponent<SphereCollider>().setRadius(r);
    auto& wb = wh.addComponent<RigidBody>();
    wb.setMass(10);
    // 70 m/s on a 0.31 m radius needs about 226 rad/s.
    wb.setMaxAngularVelocity(kInfinity);
    auto& j = wh.addComponent<ConfigurableJoint>();
    j.setConnectedBody(&cb);
    j.setXMotion(ConfigurableJointMotion::Locked);
    j.setYMotion(ConfigurableJointMotion::Locked);
    j.setZMotion(ConfigurableJointMotion::Locked);
    j.setAngularXMotion(ConfigurableJointMotion::Free);
    j.setAngularYMotion(ConfigurableJointMotion::Locked);
    j.setAngularZMotion(ConfigurableJointMotion::Locked);
    // Brings the bodies into the simulation before their starting velocities are set.
    w2.scene().flushLifecycle();
    wb.setVelocity({0, 0, v});
    wb.setAngularVelocity(Quat::euler(0, 0, lean) * Vec3{v / r, 0, 0});
    float worstSep = 0, worstAxis = 0;
    Vec3 p = c.transform().position();
    for (int i = 0; i < 150; ++i) {
      p = p + Vec3{0, 0, v * 0.02f};
      cb.movePosition(p);
      w2.frame(0.02f);
      worstSep = std::max(worstSep, j.currentPosition().length());
      const Vec3 a = wh.transform().right(), b = c.transform().right();
      // Rounding can lift the dot product just above 1, where acos would give NaN.
      worstAxis = std::max(worstAxis, std::acos(std::min(1.0f, Vec3::dot(a, b))) * kRad2Deg);
    }
    printf("sub %g lean %g v %g rad/sub %.2f: sep %g axis err %g deg, wheel w %.1f\n", sub, lean, v, v / r * sub, worstSep, worstAxis, wb.angularVelocity().length());
  }
}
}
