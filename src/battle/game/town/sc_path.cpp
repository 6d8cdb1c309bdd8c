/*
 * Builds and stores the walker graph, a list of nodes that name their neighbours by position in
 * that list. Editor nodes are placed and linked by PathCreator, then copied into the sc_path on
 * the object "Paths" by RecPathes, which replaces what was there. Scene nodes instead append
 * themselves in Start and translate their links a moment later, when the other nodes have indexes
 * too. Both ways rest on one rule: a node's index equals its place in the path list, so removing
 * or reordering entries breaks the stored neighbours.
 */
#include "battle/game/town/sc_path.h"

#include <algorithm>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/gui/screen.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/gizmos.h"

namespace {

// Destruction is deferred, so a node destroyed this frame still has a valid pointer; it has to
// count as gone already or it would be recorded and linked again.
bool Gone(const eng::Transform* t) { return !t || t->gameObject()->destroyPending(); }

// One direction only; AddPoint calls it twice to get a link that can be walked both ways.
void LinkOnce(pc_point& from, eng::Transform* to) {
  for (const auto& p : from.point)
    if (p.get() == to) return;
  from.point.push_back(to);
}

}  // namespace

ClassPathPoint* sc_path::At(int index) const {
  if (index < 0 || index >= static_cast<int>(path.size())) return nullptr;
  return path[static_cast<size_t>(index)].get();
}

// ---- PathCreator ----

std::vector<eng::Transform*> PathCreator::Nodes() const {
  std::vector<eng::Transform*> out;
  for (int i = 0; i < transform()->childCount(); ++i) {
    eng::Transform* c = transform()->GetChild(i);
    if (!Gone(c) && c->gameObject()->GetComponent<pc_point>()) out.push_back(c);
  }
  return out;
}

// Three outcomes, tried in order: pick an existing node to continue from, close the chain onto an
// existing node, or place a new node at mouse_position. The order matters because the first two
// differ only in create_new.
void PathCreator::Create() {
  // Starting a new chain at an existing node makes no node and no link; it only moves end_point,
  // and the next click continues from there.
  if (create_new && find_near_point && near_point) {
    end_point = near_point;
    create_new = false;
    return;
  }
  // Joining to an existing node ends the chain. With nodes A-B-C, end_point C and near_point A,
  // this links C and A, and create_new then makes the next placed node start unconnected.
  if (find_near_point && near_point && end_point) {
    AddPoint(near_point.get(), end_point.get());
    create_new = true;
    find_near_point = false;
    return;
  }
  eng::Object* o = eng::Runtime::Get().CreateObject("point_" + std::to_string(transform()->childCount()));
  o->transform().SetParent(transform(), false);
  // Set after parenting, so the node lands at the world position under the pointer whatever the
  // parent's own offset is.
  o->transform().SetPosition(mouse_position);
  auto* node = o->AddComponent<pc_point>();
  node->radius = point_radius;
  node->create = create_point;
  // The first node of a new chain gets no link; each later one is tied to the node before it.
  if (!create_new && end_point) AddPoint(&o->transform(), end_point.get());
  create_new = false;
  end_point = &o->transform();
}

void PathCreator::AddPoint(eng::Transform* _point1, eng::Transform* _point2) {
  // A node is never linked to itself, and both ends must carry pc_point, since RecPathes can only
  // turn such nodes into indexes.
  if (!_point1 || !_point2 || _point1 == _point2) return;
  auto* a = _point1->gameObject()->GetComponent<pc_point>();
  auto* b = _point2->gameObject()->GetComponent<pc_point>();
  if (!a || !b) return;
  LinkOnce(*a, _point2);
  LinkOnce(*b, _point1);
}

void PathCreator::Clear() {
  for (eng::Transform* n : Nodes()) eng::Destroy(n->gameObject());
  end_point = nullptr;
  near_point = nullptr;
}

// Removes the last child, which is not necessarily end_point, and continues the chain from the
// child before it.
void PathCreator::ClearEnd() {
  std::vector<eng::Transform*> nodes = Nodes();
  if (nodes.empty()) return;
  eng::Destroy(nodes.back()->gameObject());
  nodes.pop_back();
  end_point = nodes.empty() ? nullptr : nodes.back();
  // Only the new end is cleaned of its dead link. Other nodes that pointed at the removed one keep
  // theirs, which the drawing and RecPathes skip through Gone.
  if (end_point) ClearPoint(end_point.get());
}

void PathCreator::ClearPoint(eng::Transform* _point) {
  if (!_point) return;
  if (auto* node = _point->gameObject()->GetComponent<pc_point>())
    std::erase_if(node->point, [](const eng::Ref<eng::Transform>& p) { return Gone(p.get()); });
}

// Works in two passes because links are stored as indexes. If node 0 links to node 2, node 2 must
// have its new index before node 0's link is written; in a single pass a stale index would be
// copied.
void PathCreator::RecPathes() {
  eng::Object* paths = eng::Object::Find("Paths");
  sc_path* graph = paths ? paths->GetComponent<sc_path>() : nullptr;
  if (!graph) {
    eng::LogWarning("PathCreator: no \"Paths\" to write the graph into");
    return;
  }
  const std::vector<eng::Transform*> nodes = Nodes();
  // The old graph is dropped only once "Paths" has been found, so a failed call leaves it
  // untouched.
  graph->path.clear();
  for (size_t i = 0; i < nodes.size(); ++i) {
    auto* node = nodes[i]->gameObject()->GetComponent<pc_point>();
    node->index = static_cast<int>(i);
    // The fields man and normal are not set here, as pc_point has neither; only sc_path_point
    // supplies them.
    auto p = std::make_shared<ClassPathPoint>();
    p->index = node->index;
    p->_position = nodes[i]->position();
    p->_rotation = nodes[i]->eulerAngles();
    p->radius = node->radius;
    p->stop = node->stop;
    p->tunnel = node->tunnel;
    p->create = node->create;
    graph->path.push_back(p);
  }
  for (size_t i = 0; i < nodes.size(); ++i) {
    auto* node = nodes[i]->gameObject()->GetComponent<pc_point>();
    for (const auto& link : node->point) {
      const auto* other = Gone(link.get()) ? nullptr : link->gameObject()->GetComponent<pc_point>();
      if (other) graph->path[i]->near_point.push_back(other->index);
    }
  }
}

void PathCreator::UpdateScene() {
  transform()->SetRotation(eng::Quaternion::identity());
  eng::Vector3 local = transform()->localPosition();
  // The height creeps up by 0.00001 per call and falls back to 0 once above 0.001, so the object
  // moves a little on each call yet stays practically at ground level.
  local.y = local.y > 0.001f ? 0 : local.y + 0.00001f;
  transform()->SetLocalPosition(local);
  mouse_position = TerrainPosition();
  near_point = nullptr;
  if (!find_near_point) return;
  // Also the search limit: a node 1000 units or farther from the pointer is not offered, and
  // near_point stays null.
  float best = 1000;
  for (eng::Transform* n : Nodes()) {
    // The current end is left out, since linking it to itself would be refused by AddPoint.
    if (n == end_point.get()) continue;
    const float d = eng::Vector3::Distance(n->position(), mouse_position);
    if (d < best) {
      best = d;
      near_point = n;
    }
  }
}

eng::Vector3 PathCreator::TerrainPosition() const {
  const eng::Camera* camera = eng::Camera::main();
  if (!camera) return {};
  // The editor counts the pointer's y from the top and its view starts 25 pixels lower.
  const eng::Vector3 pointer = eng::Input::mousePosition();
  // With a height of 600 and the pointer at y 400, from_top is 200 and y becomes 600 - 225 = 375,
  // which is 25 below the pointer.
  const float from_top = static_cast<float>(eng::Screen::height()) - pointer.y;
  const float y = static_cast<float>(eng::Screen::height()) - (from_top + 25);
  const eng::Ray ray = camera->ScreenPointToRay({pointer.x, y, 0});
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(ray.origin, ray.direction, &hit)) return {};
  return hit.point;
}

void PathCreator::OnDrawGizmos() {
  namespace G = eng::Gizmos;
  const float r = point_radius;
  G::color = eng::Color::red();
  G::DrawLine(mouse_position - eng::Vector3(r, 0, 0), mouse_position + eng::Vector3(r, 0, 0));
  G::color = eng::Color::green();
  G::DrawLine(mouse_position - eng::Vector3(0, r, 0), mouse_position + eng::Vector3(0, r, 0));
  G::color = eng::Color::blue();
  G::DrawLine(mouse_position - eng::Vector3(0, 0, r), mouse_position + eng::Vector3(0, 0, r));
  // A two-way link is drawn twice, once from each end. Yellow spheres mark stop nodes, and each
  // sphere has the node's own radius.
  for (eng::Transform* n : Nodes()) {
    auto* node = n->gameObject()->GetComponent<pc_point>();
    G::color = node->stop ? eng::Color::yellow() : eng::Color::white();
    G::DrawWireSphere(n->position(), node->radius);
    G::color = eng::Color::white();
    for (const auto& link : node->point)
      if (!Gone(link.get())) G::DrawLine(n->position(), link->position());
  }
  // Marks the node that Create would use while find_near_point is set; the radius 5 is fixed, not
  // the node's.
  if (near_point) {
    G::color = eng::Color::red();
    G::DrawWireSphere(near_point->position(), 5);
  }
  if (end_point) {
    G::color = eng::Color::white();
    G::DrawLine(mouse_position, end_point->position());
  }
}

// ---- sc_path_point ----

void sc_path_point::Start() {
  eng::Object* paths = eng::Object::Find("Paths");
  script_path = paths ? paths->GetComponent<sc_path>() : nullptr;
  if (!script_path) {
    eng::LogWarning("sc_path_point " + gameObject()->name.str() + ": no \"Paths\" to join");
    return;
  }
  path = std::make_shared<ClassPathPoint>();
  // The next free position in the list. If the graph already holds 12 nodes, this one becomes 12
  // and the recorded indexes 0 to 11 stay valid.
  path->index = static_cast<int>(script_path->path.size());
  path->_position = transform()->position();
  path->_rotation = transform()->eulerAngles();
  path->radius = radius;
  path->tunnel = tunnel;
  path->normal = normal;
  path->stop = stop;
  path->man = man;
  // The graph and this component share one record, so the neighbours that SetNearPoints adds later
  // show up in the graph as well.
  script_path->path.push_back(path);
  // The links need the indexes of other nodes, whose Start may not have run yet; the short delay
  // lets them join first.
  Invoke("SetNearPoints", 0.001f);
}

void sc_path_point::SetNearPoints() {
  // Start found no graph, so there is no record to fill.
  if (!path) return;
  path->near_point.clear();
  for (const auto& link : near_point) {
    const auto* other = link ? link->gameObject()->GetComponent<sc_path_point>() : nullptr;
    // An index means something only within one list, so a node that failed to join or that belongs
    // to another graph is reported and left out.
    if (other && other->path && other->script_path == script_path)
      path->near_point.push_back(other->path->index);
    else
      eng::LogWarning("sc_path_point " + gameObject()->name.str() + ": a link is not a node of the graph");
  }
}

void sc_path_point::OnDrawGizmos() {
  eng::Gizmos::color = stop || tunnel ? eng::Color::yellow() : eng::Color::white();
  eng::Gizmos::DrawWireSphere(transform()->position(), radius);
}

void sc_path_point::OnDrawGizmosSelected() {
  eng::Gizmos::color = eng::Color::white();
  for (const auto& link : near_point)
    if (link) eng::Gizmos::DrawLine(transform()->position(), link->position());
}

void sc_path::Reflect(eng::TypeBuilder<sc_path>& t) { t.Field("path", &sc_path::path).Field("target", &sc_path::target); }
ENG_DEFINE_COMPONENT(sc_path)

void pc_point::Reflect(eng::TypeBuilder<pc_point>& t) {
  using T = pc_point;
  t.Field("point", &T::point)
      .Field("index", &T::index)
      .Field("radius", &T::radius)
      .Field("stop", &T::stop)
      .Field("tunnel", &T::tunnel)
      .Field("create", &T::create);
}
ENG_DEFINE_COMPONENT(pc_point)

void PathCreator::Reflect(eng::TypeBuilder<PathCreator>& t) {
  using T = PathCreator;
  t.Field("create", &T::create)
      .Field("create_new", &T::create_new)
      .Field("find_near_point", &T::find_near_point)
      .Field("create_point", &T::create_point)
      .Field("point_radius", &T::point_radius)
      .Field("mouse_position", &T::mouse_position)
      .Field("end_point", &T::end_point)
      .Field("near_point", &T::near_point)
      .Method("Create", &T::Create)
      .Method("Clear", &T::Clear)
      .Method("ClearEnd", &T::ClearEnd)
      .Method("RecPathes", &T::RecPathes)
      .Method("UpdateScene", &T::UpdateScene)
      .Method("OnDrawGizmos", &T::OnDrawGizmos);
}
ENG_DEFINE_COMPONENT(PathCreator)

void sc_path_point::Reflect(eng::TypeBuilder<sc_path_point>& t) {
  using T = sc_path_point;
  // Start invokes SetNearPoints by this name, so the two strings have to change together.
  t.Field("radius", &T::radius)
      .Field("tunnel", &T::tunnel)
      .Field("normal", &T::normal)
      .Field("stop", &T::stop)
      .Field("man", &T::man)
      .Field("near_point", &T::near_point)
      .Field("path", &T::path)
      .Field("script_path", &T::script_path)
      .Method("SetNearPoints", &T::SetNearPoints)
      .Method("OnDrawGizmos", &T::OnDrawGizmos)
      .Method("OnDrawGizmosSelected", &T::OnDrawGizmosSelected);
}
ENG_DEFINE_COMPONENT(sc_path_point)
