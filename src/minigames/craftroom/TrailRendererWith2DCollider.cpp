/*
 * Draws a ribbon mesh behind a moving pen and lays flat colliders along it. An unpaused Update
 * adds a vertex pair when the pen has moved far enough and drops pairs older than lifeTime; if
 * either happened, the mesh is rebuilt, and the colliders too when enabled. The left, right and
 * centre lists run from newest to oldest and must be changed together. Awake has to come first, as
 * it creates the ribbon, its mesh and the first collider piece.
 */
#include "src/minigames/craftroom/TrailRendererWith2DCollider.h"

#include "engine/app/Time.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/RibbonCollider.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "src/minigames/bathroom/MirrorDrawingMinigame.h"
#include "src/minigames/framework/Minigame.h"

namespace nookery {
ENGINE_REGISTER(TrailRendererWith2DCollider)

using engine::Vector2;
using engine::Vector3;

float TrailRendererWith2DCollider::Vertex::TimeAlive() const {
    return static_cast<float>(engine::Time::time()) - creationTime;
}

void TrailRendererWith2DCollider::Awake() {
    trans = transform();
    // The ribbon is an object of its own and not a child of the pen, so the pen's movement does
    // not carry the drawn stroke along.
    engine::GameObject* ribbon = engine::GameObject::Create("Trail");
    ribbon->tag = gameObject()->tag;
    auto* renderer = ribbon->AddComponent<engine::MeshRenderer>();
    mesh = ribbon->AddComponent<engine::MeshFilter>();
    mesh->SetMesh(std::make_shared<engine::Mesh>());
    renderer->SetSharedMaterial(trailMaterial.get());
    if (auto* mirror = dynamic_cast<MirrorDrawingMinigame*>(Minigame::IfAvailable()); mirror && mirror->trailParent)
        ribbon->transform()->SetParent(mirror->trailParent.get(), true);
    // Set before AddColliderPiece, which parents the piece to the trail and copies its tag and
    // layer.
    trail = ribbon;
    colliderPieces_.clear();
    collider = AddColliderPiece();
    centerPositions.assign(1, trans->position());
    leftVertices.clear();
    rightVertices.clear();
}

// Starts a new stroke from the pen's present position. The centre list gets that point without a
// vertex pair, so it stays one longer than the side lists and the distance test has a start. The
// mesh and colliders keep their contents until the next rebuild.
void TrailRendererWith2DCollider::BeginAtPen() {
    centerPositions.assign(1, trans->position());
    leftVertices.clear();
    rightVertices.clear();
}

void TrailRendererWith2DCollider::Update() {
    if (!pausing) UpdateTrail();
    if (engine::Input::GetMouseButtonUp(0)) StopDrawingParticles();
}

void TrailRendererWith2DCollider::UpdateTrail() {
    // Both calls run before the test, so a frame that adds a pair still removes the expired ones.
    bool added = AddVertices();
    bool removed = RemoveVertices();
    if (!added && !removed) return;
    if (widthStart != widthEnd) UpdateWidths();
    RebuildMesh();
}

bool TrailRendererWith2DCollider::AddVertices() {
    Vector3 pen = trans->position();
    if (!centerPositions.empty() && Vector3::Distance(centerPositions.front(), pen) <= vertexDistanceMin) return false;
    Vector3 from = centerPositions.empty() ? pen : centerPositions.front();
    Vector3 d = pen - from;
    // A movement too small to have a direction gives a zero vector, which puts both edges on the
    // pen itself.
    d = d.magnitude() < 0.00001f ? Vector3{} : d.normalized();
    // The cross product points sideways from the stroke. With renderDirection (0, 0, 1), a move
    // along +x and widthStart 0.2, c is (0, 1, 0), so left lies 0.1 below the pen and right 0.1
    // above.
    Vector3 c = Vector3::Cross(renderDirection, d);
    float now = static_cast<float>(engine::Time::time());
    Vertex left{pen, (c * -1.0f).normalized(), now, pen - c * (widthStart * 0.5f)};
    Vertex right{pen, c.normalized(), now, pen + c * (widthStart * 0.5f)};
    leftVertices.push_front(left);
    rightVertices.push_front(right);
    centerPositions.push_front(pen);
    return true;
}

bool TrailRendererWith2DCollider::RemoveVertices() {
    bool changed = false;
    // The oldest pair is at the back, so the loop can stop at the first one still within lifeTime.
    while (!leftVertices.empty() && leftVertices.back().TimeAlive() > lifeTime) {
        leftVertices.pop_back();
        if (!rightVertices.empty()) rightVertices.pop_back();
        if (!centerPositions.empty()) centerPositions.pop_back();
        changed = true;
    }
    return changed;
}

void TrailRendererWith2DCollider::UpdateWidths() {
    float span = lifeTime - changeTime;
    for (size_t i = 0; i < leftVertices.size() && i < rightVertices.size(); ++i) {
        float age = leftVertices[i].TimeAlive();
        if (age <= changeTime) continue;
        // The width changes evenly from changeTime to lifeTime: from 0.4 to 0.2 between ages 1 and
        // 3, an age of 2 gives 0.3. Without a span between the two times it goes straight to
        // widthEnd, which avoids a division by zero.
        float width = span > 0 ? widthStart - (widthStart - widthEnd) * (age - changeTime) / span : widthEnd;
        leftVertices[i].AdjustWidth(width * 0.5f);
        rightVertices[i].AdjustWidth(width * 0.5f);
    }
}

void TrailRendererWith2DCollider::RebuildMesh() {
    if (centerPositions.size() < 2 || !trail || !mesh) return;
    engine::Transform* ribbon = trail->transform();
    size_t n = std::min(leftVertices.size(), rightVertices.size());
    std::vector<Vector3> vertices(n * 2);
    std::vector<Vector2> uv(n * 2);
    std::vector<int> triangles;
    triangles.reserve(n > 1 ? (n - 1) * 6 : 0);
    float newest = n ? leftVertices.front().TimeAlive() : 0;
    float oldest = n ? leftVertices.back().TimeAlive() : 0;
    float ageSpan = oldest - newest;
    // The lists hold world positions, while the mesh and the collider paths need them in the
    // ribbon's own space.
    const engine::Matrix4x4 toRibbon = ribbon->worldToLocalMatrix();
    for (size_t i = 0; i < n; ++i) {
        vertices[2 * i] = toRibbon.MultiplyPoint3x4(leftVertices[i].Position);
        vertices[2 * i + 1] = toRibbon.MultiplyPoint3x4(rightVertices[i].Position);
        // The texture runs from 0 at the newest pair to 1 at the oldest, by age and not by length:
        // ages 0.2, 0.7 and 1.2 give 0, 0.5 and 1.
        float u = ageSpan > 0 ? (leftVertices[i].TimeAlive() - newest) / ageSpan : 0;
        uv[2 * i] = {u, 0};
        uv[2 * i + 1] = {u, 1};
        if (i > 0) {
            int a = static_cast<int>(2 * i);
            // Two triangles join this pair to the one before: for i = 1, a is 2 and the indices
            // are 0, 2, 1 and 1, 2, 3.
            triangles.insert(triangles.end(), {a - 2, a, a - 1, a - 1, a, a + 1});
        }
    }
    engine::Mesh* m = mesh->mesh();
    m->Clear();
    // Must come before SetVertices, which takes the vertices by move and leaves nothing dependable
    // to read.
    if (colliderEnabled && collider) UpdateColliders(vertices);
    m->SetVertices(std::move(vertices));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(triangles));
}

engine::RibbonCollider* TrailRendererWith2DCollider::AddColliderPiece() {
    engine::GameObject* piece = engine::GameObject::Create("TrailCollider", trail->transform());
    piece->tag = trail->tag;
    piece->layer = trail->layer;
    auto* c = piece->AddComponent<engine::RibbonCollider>();
    c->SetEnabled(false);
    c->SetIsTrigger(colliderIsTrigger);
    c->SetDepth(0);  // a flat stroke: it meets whatever lies under it, at any depth
    c->SetPath({});
    colliderPieces_.push_back(c);
    return c;
}

void TrailRendererWith2DCollider::UpdateColliders(const std::vector<Vector3>& vertices) {
    // Runs of segments counted from the oldest end, each on its own object (and so its own static body):
    // a growing stroke then changes only its newest run instead of every piece of a long ribbon.
    size_t n = vertices.size() / 2;
    size_t segments = n > 0 ? n - 1 : 0;
    // Rounds up and keeps at least one run: at 10 segments per collider, 25 segments would need 3
    // runs.
    size_t runs = std::max<size_t>(1, (segments + kSegmentsPerCollider - 1) / kSegmentsPerCollider);
    // References to destroyed pieces are dropped first, so the count below covers living ones and
    // replacements are made for the rest.
    std::erase_if(colliderPieces_, [](const engine::Ref<engine::RibbonCollider>& c) { return !c; });
    while (colliderPieces_.size() < runs && trail) AddColliderPiece();
    std::vector<Vector2> path;
    for (size_t j = 0; j < colliderPieces_.size(); ++j) {
        engine::RibbonCollider* c = colliderPieces_[j].get();
        path.clear();
        // Pieces beyond the needed runs stay in the list but get an empty path, as happens when
        // the ribbon has become shorter.
        if (j < runs && n > 0) {
            // Pairs by age from the oldest (pair n-1 in the lists, newest first); neighbouring runs share a pair.
            size_t from = j * kSegmentsPerCollider, to = std::min(from + kSegmentsPerCollider, n - 1);
            // The outline goes along the left edge from old to new and then back along the right
            // edge, which makes one closed shape.
            for (size_t o = from; o <= to; ++o) path.push_back({vertices[2 * (n - 1 - o)].x, vertices[2 * (n - 1 - o)].y});
            for (size_t o = to + 1; o-- > from;)
                path.push_back({vertices[2 * (n - 1 - o) + 1].x, vertices[2 * (n - 1 - o) + 1].y});
        }
        // A run whose outline is unchanged is left alone. Once old pairs expire, the counting
        // starts at a different pair, so the paths of the later runs can change as well.
        if (c->paths().empty() || c->paths()[0] != path) c->SetPath(path);
        c->SetEnabled(true);
    }
    collider = colliderPieces_.empty() ? nullptr : colliderPieces_[runs - 1].get();
}

void TrailRendererWith2DCollider::ChangeTrailMaterial(engine::Material* material) {
    // Stored even without a ribbon, since Awake gives this material to the renderer it creates.
    trailMaterial = material;
    if (!trail) return;
    if (auto* renderer = trail->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
}

void TrailRendererWith2DCollider::ChangeColliderEnabled(bool enabled) {
    colliderEnabled = enabled;
    for (const auto& c : colliderPieces_)
        if (c) c->SetEnabled(enabled);
}

void TrailRendererWith2DCollider::StopDrawingParticles() {
    // Removes whatever hangs under the pen; the ribbon was not created there, so the stroke
    // remains.
    for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}

}  // namespace nookery
