// Developer drawing: which components' drawing methods run, the colour and matrix they draw
// with, the selection, the flag, and the shapes as lines.
#include <cmath>

#include "engine/core/fields.h"
#include "engine/render/gizmos.h"
#include "support/engine_fixture.h"

namespace BANNERET_UNIT {

using eng::GizmoItem;
using eng::GizmoKind;
using eng::Vector3;
namespace Gizmos = eng::Gizmos;

// A radius marker as the editing aids draw it: a wire sphere in its colour, and when
// selected a line up from it.
class Marker : public eng::Behaviour {
  ENG_COMPONENT(Marker, eng::Behaviour)
 public:
  float radius = 10;
  eng::Color col = eng::Color::red();
  bool fail = false;
  // The colour is set before the draw and the throw comes after it, so a failing marker has
  // already recorded its sphere by the time it throws.
  void OnDrawGizmos() {
    Gizmos::color = col;
    Gizmos::DrawWireSphere(transform()->position(), radius);
    if (fail) throw std::runtime_error("broken marker");
  }
  // Sets no colour, so the line shows what the pass starts each call with, not the red that
  // OnDrawGizmos left behind.
  void OnDrawGizmosSelected() { Gizmos::DrawRay(transform()->position(), Vector3(0, 5, 0)); }
  static void Reflect(eng::TypeBuilder<Marker>& t) {
    t.Field("radius", &Marker::radius)
        .Method("OnDrawGizmos", &Marker::OnDrawGizmos)
        .Method("OnDrawGizmosSelected", &Marker::OnDrawGizmosSelected);
  }
};
ENG_DEFINE_COMPONENT(Marker)

// An outline drawn in the object's own space through the matrix, without setting a colour.
class Area : public eng::Behaviour {
  ENG_COMPONENT(Area, eng::Behaviour)
 public:
  void OnDrawGizmos() {
    // The shapes below use local coordinates, so the matrix must be set before them. It is left
    // set on return, which the first test relies on.
    Gizmos::matrix = transform()->localToWorldMatrix();
    Gizmos::DrawWireCube(Vector3::zero(), Vector3(2, 0, 4));
    Gizmos::DrawLine(Vector3::zero(), Vector3(1, 0, 0));
  }
  static void Reflect(eng::TypeBuilder<Area>& t) { t.Method("OnDrawGizmos", &Area::OnDrawGizmos); }
};
ENG_DEFINE_COMPONENT(Area)

class RenderGizmosTest : public test::EngineTest {
 protected:
  // The enabled flag outlives Runtime::Reset, as the flag test shows, so without this a test that
  // sets it would hand it on to the next one.
  void TearDown() override {
    Gizmos::ClearSelection();
    Gizmos::SetEnabled(false);
    EngineTest::TearDown();
  }
  Marker* AddMarker(const Vector3& at) {
    eng::Object* o = Make("marker");
    o->transform().SetPosition(at);
    return o->AddComponent<Marker>();
  }
};

TEST_F(RenderGizmosTest, EnabledComponentsOnActiveObjectsDrawInCreationOrder) {
  Marker* a = AddMarker({1, 2, 3});
  Marker* b = AddMarker({0, 0, 9});
  b->radius = 2;
  b->col = eng::Color::green();
  Marker* off = AddMarker({});
  // One marker is switched off itself and the next sits on an inactive object: two separate
  // reasons not to draw, each with its own marker.
  off->SetEnabled(false);
  Marker* hidden = AddMarker({});
  hidden->gameObject()->SetActive(false);
  eng::Object* area = Make("area");
  area->transform().SetPosition({10, 0, 0});
  area->transform().SetEulerAngles({0, 90, 0});
  area->AddComponent<Area>();
  Make("plain");  // no drawing method: skipped

  const auto& items = Gizmos::Collect();
  // One sphere each from a and b, then a cube and a line from the area, make four. The cube at
  // index 2 follows b, which left green set.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, GizmoKind::WireSphere);
  EXPECT_EQ(items[0].center, Vector3(1, 2, 3));
  EXPECT_EQ(items[0].radius, 10);
  EXPECT_EQ(items[0].color, eng::Color::red());
  EXPECT_EQ(items[0].source, a);
  EXPECT_EQ(items[1].color, eng::Color::green());
  EXPECT_EQ(items[1].radius, 2);
  // Each call starts from white and the identity, whatever the one before left.
  EXPECT_EQ(items[2].kind, GizmoKind::WireCube);
  EXPECT_EQ(items[2].color, eng::Color::white());
  EXPECT_EQ(items[2].matrix, area->transform().localToWorldMatrix());
  EXPECT_EQ(items[3].kind, GizmoKind::Line);
  // Area ran last and left its own matrix set, so the identity here is the work of the pass.
  EXPECT_EQ(Gizmos::matrix, eng::Matrix4x4::identity()) << "put back after the pass";

  // A second pass draws the same again, not twice as much.
  EXPECT_EQ(Gizmos::Collect().size(), 4u);
  // Outside the pass draw calls are dropped.
  Gizmos::DrawLine({}, {1, 1, 1});
  // Items gives the collected list without running a new pass, so the dropped line would show up
  // here as a fifth item.
  EXPECT_EQ(Gizmos::Items().size(), 4u);
}

TEST_F(RenderGizmosTest, SelectedObjectsAlsoDrawTheirSelectedAids) {
  Marker* a = AddMarker({0, 1, 0});
  AddMarker({5, 0, 0});
  Gizmos::Select(a->gameObject());
  const auto& items = Gizmos::Collect();
  // The selected marker gives its sphere and then its line before the other marker's sphere, so
  // the line is at index 1.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].kind, GizmoKind::Line);
  EXPECT_EQ(items[1].from, Vector3(0, 1, 0));
  // DrawRay takes a direction, not an end point: (0, 1, 0) + (0, 5, 0) = (0, 6, 0).
  EXPECT_EQ(items[1].to, Vector3(0, 6, 0));
  EXPECT_EQ(items[1].color, eng::Color::white());

  // The selection is not cleared by hand before the next pass. The one item left is the sphere of
  // the other marker.
  eng::Runtime::Get().DestroyNow(a->gameObject());
  EXPECT_EQ(Gizmos::Collect().size(), 1u) << "a destroyed selection draws nothing";
}

TEST_F(RenderGizmosTest, AFailingDrawingMethodIsLoggedAndTheRestStillDraw) {
  AddMarker({})->fail = true;
  AddMarker({0, 0, 1});
  EXPECT_EQ(Gizmos::Collect().size(), 2u) << "what it drew before failing stays";
  EXPECT_TRUE(LogHas("broken marker"));
}

TEST_F(RenderGizmosTest, TheFlagOnlyDecidesWhetherTheWindowDraws) {
  AddMarker({});
  EXPECT_FALSE(Gizmos::enabled());
  // Collecting works with the flag still off.
  EXPECT_EQ(Gizmos::Collect().size(), 1u);
  Gizmos::SetEnabled(true);
  eng::Runtime::Reset();
  EXPECT_TRUE(Gizmos::enabled()) << "a process-wide switch, like the window";
}

TEST_F(RenderGizmosTest, ShapesAsWorldLines) {
  // Fills the fields of every kind at once, so each kind has to pick its own: from and to for a
  // line, centre and size for a cube, centre and radius for a sphere. The matrix shifts by 100 in
  // x, which tells world points from local ones.
  auto item = [](GizmoKind kind) {
    GizmoItem g;
    g.kind = kind;
    g.color = eng::Color::blue();
    g.matrix = eng::Matrix4x4::Translate({100, 0, 0});
    g.center = {0, 1, 0};
    g.radius = 2;
    g.size = {2, 4, 6};
    g.from = {0, 0, 0};
    g.to = {0, 0, 3};
    return g;
  };
  struct Case {
    GizmoKind kind;
    size_t lines;
  } cases[] = {{GizmoKind::Line, 1}, {GizmoKind::WireCube, 12}, {GizmoKind::WireSphere, 96}, {GizmoKind::Sphere, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    std::vector<eng::GizmoLine> lines;
    Gizmos::AppendLines(item(c.kind), lines);
    ASSERT_EQ(lines.size(), c.lines);
    for (const eng::GizmoLine& l : lines) {
      EXPECT_EQ(l.color, eng::Color::blue());
      for (const Vector3& p : {l.from, l.to}) {
        // Takes the matrix's shift off again, so the checks below can use the item's own numbers.
        const Vector3 local = p - Vector3(100, 0, 0);
        if (c.kind == GizmoKind::WireSphere || c.kind == GizmoKind::Sphere) {
          EXPECT_NEAR((local - Vector3(0, 1, 0)).magnitude(), 2, 1e-4f);
        }
        if (c.kind == GizmoKind::WireCube) {
          // Every corner of the 2 x 4 x 6 box about (0, 1, 0).
          EXPECT_NEAR(std::fabs(local.x), 1, 1e-5f);
          // Half of the height 4 about the centre y = 1 puts corners at y = -1 and y = 3, both 2
          // away from the centre.
          EXPECT_NEAR(std::fabs(local.y - 1), 2, 1e-5f);
          EXPECT_NEAR(std::fabs(local.z), 3, 1e-5f);
        }
      }
      if (c.kind == GizmoKind::WireCube) {
        // Edges run along one axis only.
        const Vector3 d = l.to - l.from;
        // The comparisons add up as 0 or 1. An edge (0, 4, 0) gives 1, while a diagonal across a
        // face such as (2, 4, 0) would give 2.
        EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1);
      }
    }
    if (c.kind == GizmoKind::Line) {
      EXPECT_EQ(lines[0].from, Vector3(100, 0, 0));
      EXPECT_EQ(lines[0].to, Vector3(100, 0, 3));
    }
  }
}

}  // namespace
