/*
 * Separate test components that share no state with one another. Some draw guides as gizmos,
 * sc_test also throws copies of a template on a ballistic arc, and the rest move a target, compute
 * a path or count their own start-up calls.
 */
#include "battle/game/scenery/sc_test.h"

#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/nav/nav.h"
#include "engine/physics/physics.h"
#include "engine/render/gizmos.h"

using eng::Vector3;

void sc_test::Update() {
  if (eng::Input::GetMouseButtonDown(0)) Shoot();
}

void sc_test::Shoot() {
  const eng::Object* original = shot.get();
  if (!original) return;
  const auto* body_of_template = original->GetComponent<eng::Rigidbody>();
  // A template without a body is aimed as if its mass were 1, but its copy then gets no push
  // below.
  const float mass = body_of_template ? body_of_template->mass() : 1;
  // The flat-ground range formula: d = v^2 sin(2a) / g.
  const float speed = force / mass;
  // Solved for sin(2a): force 1000, mass 20 and distance 100 give speed 50, reach 981 / 2500 =
  // 0.39 and a pitch of about 11.55 degrees. A distance out of range gives more than 1, which the
  // clamp turns into 45 degrees, the longest throw; a speed of 0 takes the same angle and avoids
  // the division.
  const float reach = speed > 0 ? 9.81f * distance / (speed * speed) : 1;
  const float pitch = 0.5f * std::asin(std::clamp(reach, -1.0f, 1.0f)) * eng::Mathf::Rad2Deg;
  const eng::Quaternion aim = transform()->rotation() * eng::Quaternion::Euler(-pitch, 0, 0);
  eng::Object* copy = eng::Instantiate(*original, transform()->position(), aim);
  if (auto* body = copy->GetComponent<eng::Rigidbody>())
    body->AddForce(copy->transform().forward() * force, eng::ForceMode::Impulse);
}

void sc_test::OnDrawGizmos() {
  const Vector3 p = transform()->position();
  const Vector3 f = transform()->forward();
  const Vector3 r = transform()->right();
  // With distance 25 the marks fall at 0, 10 and 20, each two units wide.
  for (float d = 0; d <= distance; d += 10) eng::Gizmos::DrawLine(p + f * d - r, p + f * d + r);
}

void sc_test::Reflect(eng::TypeBuilder<sc_test>& t) {
  using T = sc_test;
  t.Field("shot", &T::shot)
      .Field("force", &T::force)
      .Field("distance", &T::distance)
      .Method("Shoot", &T::Shoot)
      .Method("OnDrawGizmos", &T::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_test)

void sc_test2::EnemyHit(int number) { eng::LogInfo("EnemyHit " + std::to_string(number)); }

void sc_test2::OnDrawGizmos() {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(transform()->position(), Vector3::down(), &hit, 100)) return;
  // Both crossings lie in the surface: on level ground with forward (0, 0, 1) this gives (1, 0,
  // 0), and the second cross below gives (0, 0, -1).
  const Vector3 across = Vector3::Cross(hit.normal, transform()->forward()).normalized();
  eng::Gizmos::color = eng::Color::green();
  eng::Gizmos::DrawRay(hit.point, hit.normal);
  eng::Gizmos::color = eng::Color::red();
  eng::Gizmos::DrawRay(hit.point, across);
  eng::Gizmos::DrawRay(hit.point, Vector3::Cross(hit.normal, across));
}

void sc_test2::Reflect(eng::TypeBuilder<sc_test2>& t) {
  t.Method("EnemyHit", &sc_test2::EnemyHit).Method("OnDrawGizmos", &sc_test2::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_test2)

void sc_test3::Update() {
  // A fixed step per frame, not scaled by frame time, so the speed follows the frame rate.
  if (eng::Transform* t = target.get()) t->SetPosition(t->position() + Vector3(0, 1, 1));
}

void sc_test3::OnApplicationQuit() {
  eng::LogInfo("Run time " + std::to_string(eng::Time::realtimeSinceStartup()) + " s");
}

void sc_test3::Reflect(eng::TypeBuilder<sc_test3>& t) { t.Field("target", &sc_test3::target); }
ENG_DEFINE_COMPONENT(sc_test3)

void sc_test_0::Start() {
  const eng::Transform* t = target.get();
  if (!t) return;
  // Computed once, from the positions at start; later moves of either end leave corners as they
  // are.
  eng::NavMeshPath path;
  eng::NavMesh::CalculatePath(transform()->position(), t->position(), eng::NavMesh::AllAreas, path);
  corners = path.corners;
}

void sc_test_0::Reflect(eng::TypeBuilder<sc_test_0>& t) {
  t.Field("target", &sc_test_0::target).Field("corners", &sc_test_0::corners);
}
ENG_DEFINE_COMPONENT(sc_test_0)

void sc_test_empty::Awake() { ++awoken; }

void sc_test_empty::Start() {
  ++started;
  Invoke("Nothing", 1);
}

void sc_test_empty::Reflect(eng::TypeBuilder<sc_test_empty>& t) { t.Method("Nothing", &sc_test_empty::Nothing); }
ENG_DEFINE_COMPONENT(sc_test_empty)

void sc_test_point::OnDrawGizmos() { eng::Gizmos::DrawSphere(transform()->position(), 1); }

void sc_test_point::Reflect(eng::TypeBuilder<sc_test_point>& t) {
  t.Method("OnDrawGizmos", &sc_test_point::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(sc_test_point)
