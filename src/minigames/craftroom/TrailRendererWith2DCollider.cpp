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
    engine::GameObject* ribbon = engine::GameObject::Create("Trail");
    ribbon->tag = gameObject()->tag;
    auto* renderer = ribbon->AddComponent<engine::MeshRenderer>();
    mesh = ribbon->AddComponent<engine::MeshFilter>();
    mesh->SetMesh(std::make_shared<engine::Mesh>());
    renderer->SetSharedMaterial(trailMaterial.get());
    if (auto* mirror = dynamic_cast<MirrorDrawingMinigame*>(Minigame::IfAvailable()); mirror && mirror->trailParent)
        ribbon->transform()->SetParent(mirror->trailParent.get(), true);
    collider = ribbon->AddComponent<engine::RibbonCollider>();
    collider->SetEnabled(false);
    collider->SetIsTrigger(colliderIsTrigger);
    collider->SetDepth(0);  // a flat stroke: it meets whatever lies under it, at any depth
    collider->SetPath({});
    trail = ribbon;
    centerPositions.assign(1, trans->position());
    leftVertices.clear();
    rightVertices.clear();
}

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
    d = d.magnitude() < 0.00001f ? Vector3{} : d.normalized();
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
    for (size_t i = 0; i < n; ++i) {
        vertices[2 * i] = ribbon->InverseTransformPoint(leftVertices[i].Position);
        vertices[2 * i + 1] = ribbon->InverseTransformPoint(rightVertices[i].Position);
        float u = ageSpan > 0 ? (leftVertices[i].TimeAlive() - newest) / ageSpan : 0;
        uv[2 * i] = {u, 0};
        uv[2 * i + 1] = {u, 1};
        if (i > 0) {
            int a = static_cast<int>(2 * i);
            triangles.insert(triangles.end(), {a - 2, a, a - 1, a - 1, a, a + 1});
        }
    }
    engine::Mesh* m = mesh->mesh();
    m->Clear();
    if (colliderEnabled && collider) {
        std::vector<Vector2> path;
        path.reserve(n * 2);
        for (size_t i = 0; i < n; ++i) path.push_back({vertices[2 * i].x, vertices[2 * i].y});
        for (size_t i = n; i-- > 0;) path.push_back({vertices[2 * i + 1].x, vertices[2 * i + 1].y});
        collider->SetEnabled(true);
        collider->SetPath(std::move(path));
    }
    m->SetVertices(std::move(vertices));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(triangles));
}

void TrailRendererWith2DCollider::ChangeTrailMaterial(engine::Material* material) {
    trailMaterial = material;
    if (!trail) return;
    if (auto* renderer = trail->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(material);
}

void TrailRendererWith2DCollider::ChangeColliderEnabled(bool enabled) {
    colliderEnabled = enabled;
    if (collider) collider->SetEnabled(enabled);
}

void TrailRendererWith2DCollider::StopDrawingParticles() {
    for (engine::Transform* child : transform()->children()) engine::Destroy(child->gameObject());
}

}  // namespace nookery
