/*
 * Shows a room as a sideways strip of numbered copies that grows at the end the camera nears and
 * drops copies at the other. Start makes copy 0 and its two neighbours; after that OnMoveRoom,
 * called when the room is moved, adds copies through InstantiateRoom, AddRoomInstance and
 * PoolRooms. Searches use the copies to find the counterparts of an object. While an object is
 * carried, SetCurrentInstances records its versions, ReconcileCarriedVersions matches them to the
 * changing strip and SettleCurrentInstances hands them back. The room also chooses between its own
 * music and that of its registered props.
 */
#include "src/shell/rooms/Room.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "src/characters/HeroSpawnPointHandler.h"
#include "src/characters/SpineRig.h"
#include "src/core/CoroutineHelper.h"
#include "src/core/QFAudioManager.h"
#include "src/progression/UnlockSubTaskObject.h"
#include "src/shell/input/InputHandler.h"
#include "src/shell/interaction/InteractiveObject.h"
#include "src/shell/music/MusicPlayer.h"
#include "src/shell/rooms/RoomCopyState.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/rooms/RoomPoolable.h"

namespace nookery {
ENGINE_REGISTER(Room)

namespace {
constexpr float kRoomMusicVolume = 0.2f;
constexpr float kRoomMusicFade = 1.0f;

// An object marked for destruction can still be reached through a reference, so the mark on the
// component and on its object is tested as well as null.
bool Alive(const InteractiveObject* o) { return o && !o->IsPendingDestroy() && !o->gameObject()->IsPendingDestroy(); }

InteractiveObject* HeldByDispatcher() {
    InputHandler* input = InputHandler::IfAvailable();
    return input ? input->HeldObject() : nullptr;
}

// The same component on a fresh clone of its object.
InteractiveObject* SameComponentOn(engine::GameObject* clone, const InteractiveObject* original) {
    // Components are paired by their place in the two lists, which relies on the clone keeping the
    // order of the original. If the third component is the wanted one, the clone's third is
    // returned.
    auto a = original->gameObject()->components();
    auto b = clone->components();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] == original) return dynamic_cast<InteractiveObject*>(b[i]);
    return nullptr;
}

// Counterparts in other copies are recognised by object name and current sprite. A SpineRig
// candidate needs only the name.
bool Matches(InteractiveObject* candidate, InteractiveObject* sample, engine::Sprite* sampleSprite) {
    if (candidate->gameObject()->name != sample->gameObject()->name) return false;
    return dynamic_cast<SpineRig*>(candidate) || candidate->GetSprite() == sampleSprite;
}
}  // namespace

engine::Camera* Room::MainCamera() {
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    return mainCamera_.get();
}

void Room::Awake() {
    // A copy already in the scene gets its link to the room here, ahead of Start; one cloned from
    // roomPrefab gets it in Start.
    if (auto* copy = GetComponentInChildren<RoomPoolable>(true)) {
        roomInstance = copy;
        copy->parentRoom = this;
    }
}

void Room::Start() {
    roomInstance = GetComponentInChildren<RoomPoolable>(true);
    if (!roomInstance && roomPrefab) {
        if (auto* clone = engine::Instantiate(roomPrefab.get(), transform())) {
            clone->gameObject()->SetActive(true);
            roomInstance = clone;
        }
    }
    if (!roomInstance) {
        engine::Log::Error("Room \"{}\" ({}) has no RoomPoolable copy and no roomPrefab; it shows nothing",
                           gameObject()->name, RoomName(roomName));
        return;
    }
    roomInstance->parentRoom = this;
    engine::GameObject* background = roomInstance->Background.get();
    backgroundImage = background ? background->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    // The first copy is number 0; numbers rise to the right and become negative to the left.
    activeInstances_ = {RoomIndex(roomInstance.get(), 0)};
    started_ = true;
    engine::Camera* cam = MainCamera();
    // Read once, so the strip logic takes the camera as standing still while the room moves
    // beneath it.
    cameraX = cam ? cam->transform()->position().x : 0.0f;
    backgroundWidth = backgroundImage ? backgroundImage->bounds().size().x : 0.0f;
    if (roomName != RoomNames::Overworld) {
        // The width is the spacing of the copies; at 0 they would all lie on top of each other.
        if (backgroundWidth > 0)
            SpawnRooms();
        else
            engine::Log::Error(this, "the copy's Background has no sprite with a width, so the room stays a single copy");
    }
    if (engine::GameObject* floor = roomInstance->Floor.get()) {
        int floorLayer = engine::LayerMask::NameToLayer("Floor");
        for (auto* c : floor->GetComponentsInChildren<engine::Collider>(true))
            if (c->gameObject()->layer == floorLayer && !c->isTrigger()) {
                // Stored relative to the room, so it stays right when the room moves: a top at -1
                // in a room at y 2 is kept as -3, and FloorTop gives 0 once the room is at y 3.
                // With several floor colliders the highest counts.
                float top = c->bounds().max().y - transform()->position().y;
                floorTopLocal_ = floorTopLocal_ ? std::max(*floorTopLocal_, top) : top;
            }
    }
    PlayMusic();
    if (RoomManager* rm = RoomManager::IfAvailable())
        rm->IncrementPrefValue(false, RoomName(roomName));
}

void Room::SpawnRooms() {
    if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
        if (auto* spawn = player->GetComponent<HeroSpawnPointHandler>()) spawn->ChooseRandomSpawn();
    // Both ends are copied, not referenced, because the first InstantiateRoom call changes the
    // vector. With copy 0 at x 0 and a width of 20, the new copies are number 1 at 20 and number
    // -1 at -20.
    RoomIndex first = activeInstances_.front();
    RoomIndex last = activeInstances_.back();
    InstantiateRoom(last.instance->transform()->position().x + backgroundWidth, last.index + 1);
    InstantiateRoom(first.instance->transform()->position().x - backgroundWidth, first.index - 1);
}

void Room::InstantiateRoom(float x, int index) {
    // The leftmost copy serves as the source whichever side is extended; only the clone's x is
    // then changed.
    RoomPoolable* source = activeInstances_.front().instance.get();
    if (!source) return;
    engine::GameObject* clone = engine::Instantiate(source->gameObject(), transform());
    if (!clone) return;
    // Taking the name from the first copy keeps a clone of a clone from collecting one suffix
    // after another.
    clone->name = roomInstance ? roomInstance->gameObject()->name + "(Clone)" : clone->name;
    TakeOverRunState(source->gameObject(), clone);
    engine::Vector3 p = clone->transform()->position();
    clone->transform()->SetPosition({x, p.y, p.z});
    if (auto* copy = clone->GetComponent<RoomPoolable>()) AddRoomInstance(copy, index);
    // The strip has just gained a copy and may have lost one, so the versions of a carried object
    // no longer match it.
    if (HeldByDispatcher()) ReconcileCarriedVersions();
}

void Room::AddRoomInstance(RoomPoolable* copy, int index) {
    copy->parentRoom = this;
    activeInstances_.emplace_back(copy, index);
    // The order by number is what lets front and back stand for the left and right ends, and entry
    // 1 for the middle of three.
    std::stable_sort(activeInstances_.begin(), activeInstances_.end(),
                     [](const RoomIndex& a, const RoomIndex& b) { return a.index < b.index; });
    PoolRooms(index);
}

void Room::PoolRooms(int newestIndex) {
    // Copies more than two numbers from the newest go: when 2 joins -1, 0 and 1, copy -1 is three
    // away and is removed. Walking backwards keeps the entries still to be visited in place during
    // erase.
    for (size_t i = activeInstances_.size(); i-- > 0;) {
        if (std::abs(activeInstances_[i].index - newestIndex) <= 2) continue;
        if (RoomPoolable* gone = activeInstances_[i].instance.get()) engine::Destroy(gone->gameObject());
        activeInstances_.erase(activeInstances_.begin() + static_cast<long>(i));
    }
}

void Room::OnMoveRoom() {
    // The overworld is one picture, never a strip.
    if (activeInstances_.empty() || backgroundWidth <= 0 || roomName == RoomNames::Overworld) return;
    const RoomIndex& last = activeInstances_.back();
    const RoomIndex& first = activeInstances_.front();
    if (!last.instance || !first.instance) return;
    float lastX = last.instance->transform()->position().x;
    float firstX = first.instance->transform()->position().x;
    // Compares where the end copies stand now with the camera, and adds at most one copy a call,
    // the right end being tested first. The new number and position continue from that end, so the
    // strip has no gaps.
    if (std::fabs(lastX - cameraX) < kCloneDistance)
        InstantiateRoom(lastX + backgroundWidth, last.index + 1);
    else if (std::fabs(firstX - cameraX) < kCloneDistance)
        InstantiateRoom(firstX - backgroundWidth, first.index - 1);
}

engine::Routine Room::MoveRoomToPositionOverTime(engine::Vector3 endPosition, float time) {
    engine::Ref<Room> self = this;  // the glide may run on another object than the room
    engine::Vector3 start = transform()->position();
    // A time of zero or less jumps straight to the end, which also keeps the division below from
    // dividing by zero.
    if (time <= 0) {
        transform()->SetPosition(endPosition);
        OnMoveRoom();
        co_return;
    }
    float elapsed = 0;
    // Time is added before the move and t is clamped, so the last step lands exactly on the end:
    // with time 1 and frames of 0.3 s, t runs 0.3, 0.6, 0.9, 1. The reference is tested again
    // after each wait, as the room may be gone by then.
    while (self && elapsed < time) {
        elapsed += engine::Time::deltaTime();
        float t = std::clamp(elapsed / time, 0.0f, 1.0f);
        self->transform()->SetPosition(start + (endPosition - start) * t);
        self->OnMoveRoom();
        co_await engine::NextFrame{};
    }
}

RoomPoolable* Room::GetAlphaRoom() const {
    // With three copies this is the middle one; a strip of a single copy has none.
    return activeInstances_.size() >= 2 ? activeInstances_[1].instance.get() : nullptr;
}

bool Room::IsInPrimaryCopy(const InteractiveObject* obj) const {
    RoomPoolable* alpha = GetAlphaRoom();
    // Counts as primary whenever no distinction can be made: no object, no second copy or, below,
    // an object that belongs to no copy.
    if (!alpha || !obj) return true;
    int index = CopyIndexOf(obj);
    if (index == INT_MIN && obj->originalParent)  // dropped, on its way back into its copy
        if (auto* copy = obj->originalParent->gameObject()->GetComponentInParent<RoomPoolable>(true))
            for (auto& c : activeInstances_)
                if (c.instance.get() == copy) index = c.index;
    return index == INT_MIN || index == activeInstances_[1].index;
}

std::optional<float> Room::FloorTop() const {
    if (!floorTopLocal_) return std::nullopt;
    return *floorTopLocal_ + transform()->position().y;
}

namespace {
engine::Collider* SolidCollider(const InteractiveObject* obj) {
    return obj->thisCollider ? obj->thisCollider.get() : obj->GetComponent<engine::Collider>();
}
constexpr float kFloorClearance = 0.02f;
// Stands the object on the floor's top: its collider's lowest point just above it.
void RestOnFloor(InteractiveObject* obj, float top) {
    engine::Collider* c = SolidCollider(obj);
    engine::Vector3 p = obj->transform()->position();
    // The distance from the object's position down to its collider's lowest point. With a position
    // of 1, a lowest point of 0.4 and a floor top of -2, the object goes to -2 + 0.6 + 0.02 =
    // -1.38; the last part keeps it from touching the floor's edge.
    float depthBelowCentre = c ? std::max(0.0f, p.y - c->bounds().min().y) : 0.0f;
    obj->transform()->SetPosition({p.x, top + depthBelowCentre + kFloorClearance, p.z});
}
}  // namespace

void Room::KeepAboveFloor(InteractiveObject* obj) const {
    std::optional<float> top = FloorTop();
    if (!top || !obj) return;
    // Tests the object's position, whereas PutBackOnFloorIfBelow waits until the whole collider is
    // below the floor.
    if (obj->transform()->position().y >= *top) return;
    RestOnFloor(obj, *top);
}

bool Room::PutBackOnFloorIfBelow(InteractiveObject* obj) const {
    std::optional<float> top = FloorTop();
    if (!top || !obj) return false;
    engine::Collider* c = SolidCollider(obj);
    float highest = c ? c->bounds().max().y : obj->transform()->position().y;
    // An object that still reaches up to the floor's top, or that lies outside this room, is left
    // alone.
    if (highest >= *top || !obj->transform()->IsChildOf(transform())) return false;
    RestOnFloor(obj, *top);
    // Without this the body would keep the speed of its fall and could drop through again.
    if (engine::Rigidbody* body = obj->GetRigidbody()) body->SetVelocity({0, 0});
    engine::Log::Info("Room \"" + gameObject()->name + "\": " + obj->gameObject()->name +
                      " fell below the floor and was put back on it");
    return true;
}

const RoomIndex* Room::CopyWithIndex(int index) const {
    // The result points into activeInstances_, so it must not be kept across a call that adds or
    // removes copies.
    for (auto& c : activeInstances_)
        if (c.index == index && c.instance) return &c;
    return nullptr;
}

int Room::CopyIndexOf(const InteractiveObject* obj) const {
    // The carried records come first because a carried object may hang outside its copy, where the
    // search through its parents would miss it. INT_MIN means no copy, since -1 and 0 are real
    // numbers.
    for (auto& r : carried_)
        if (r.object.get() == obj) return r.copyIndex;
    auto* copy = obj->GetComponentInParent<RoomPoolable>(true);
    for (auto& c : activeInstances_)
        if (copy && c.instance.get() == copy) return c.index;
    return INT_MIN;
}

std::vector<InteractiveObject*> Room::CandidatesIn(const RoomIndex& copy) {
    std::vector<InteractiveObject*> out;
    if (!copy.instance) return out;
    for (auto* io : copy.instance->GetComponentsInChildren<InteractiveObject>())
        if (Alive(io)) out.push_back(io);
    // Adds carried versions that count towards this copy but were not found beneath it; the find
    // keeps one that is still beneath it from being listed twice.
    for (auto& r : carried_)
        if (r.copyIndex == copy.index && Alive(r.object.get()) && r.object->gameObject()->activeInHierarchy() &&
            std::find(out.begin(), out.end(), r.object.get()) == out.end())
            out.push_back(r.object.get());
    return out;
}

std::vector<InteractiveObject*> Room::GetNearestInstancesOfObject(InteractiveObject* obj, const std::string& objName) {
    std::vector<InteractiveObject*> result;
    if (!started_ || !obj) return result;
    engine::Sprite* sprite = obj->GetSprite();
    engine::Vector3 at = obj->transform()->position();
    // Gives at most one object per copy, from left to right: the match closest to obj. A copy
    // without a match adds nothing, so positions in the result need not line up with the copies.
    for (auto& copy : activeInstances_) {
        InteractiveObject* pick = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (InteractiveObject* c : CandidatesIn(copy)) {
            if (!Matches(c, obj, sprite)) continue;
            if (std::find(result.begin(), result.end(), c) != result.end()) continue;
            if (!objName.empty() && c->gameObject()->name != objName) continue;
            float d = engine::Vector3::Distance(c->transform()->position(), at);
            if (d < best) {
                best = d;
                pick = c;
            }
        }
        if (pick) result.push_back(pick);
    }
    return result;
}

std::vector<InteractiveObject*> Room::GetAllMatchingInteractiveObjects(InteractiveObject* sample) {
    std::vector<InteractiveObject*> result;
    if (!started_ || !sample) return result;
    engine::Sprite* sprite = sample->GetSprite();
    for (auto& copy : activeInstances_)
        for (InteractiveObject* c : CandidatesIn(copy))
            if (Matches(c, sample, sprite)) result.push_back(c);
    return result;
}

std::vector<UnlockSubTaskObject*> Room::GetAllMatchingUnlockSubtaskObjects(UnlockSubTaskObject* sample) {
    std::vector<UnlockSubTaskObject*> result;
    if (!started_ || !sample) return result;
    for (auto& copy : activeInstances_) {
        if (!copy.instance) continue;
        for (auto* t : copy.instance->GetComponentsInChildren<UnlockSubTaskObject>())
            if (t->gameObject()->name == sample->gameObject()->name && t->Subtask == sample->Subtask) result.push_back(t);
    }
    return result;
}

std::vector<InteractiveObject*> Room::CurrentInstances() const {
    std::vector<InteractiveObject*> out;
    for (auto& r : currentInstances_)
        if (r) out.push_back(r.get());
    return out;
}

// Begins or updates a carry. For a version seen for the first time it notes the copy and the place
// of its original parent inside that copy; for a known one it keeps the earlier place.
void Room::SetCurrentInstances(const std::vector<InteractiveObject*>& versions) {
    InteractiveObject* held = HeldByDispatcher();
    std::vector<CarriedVersion> records;
    for (InteractiveObject* v : versions) {
        if (!v) continue;
        CarriedVersion r;
        r.object = v;
        r.copyIndex = CopyIndexOf(v);
        bool known = false;
        for (auto& old : carried_)
            if (old.object.get() == v) {
                r.parentPath = old.parentPath;
                known = true;
            }
        if (!known) {
            const RoomIndex* copy = CopyWithIndex(r.copyIndex);
            engine::Transform* parent = v->originalParent.get();
            // The place is kept as a path and not as a pointer, because the version may be
            // assigned to another copy later. If the copy's path has 9 characters and the parent's
            // 15, the last 5 are kept, the separator being skipped. An empty path means the copy's
            // root, no path means the place is unknown.
            if (copy && parent && parent->IsChildOf(copy->instance->transform())) {
                std::string root = copy->instance->transform()->HierarchyPath();
                std::string path = parent->HierarchyPath();
                r.parentPath = path.size() > root.size() ? path.substr(root.size() + 1) : std::string();
            }
        }
        records.push_back(std::move(r));
    }
    // Replaced only after the loop, since CopyIndexOf and the search for known versions read the
    // old records.
    carried_ = std::move(records);
    currentInstances_.clear();
    for (auto& r : carried_) currentInstances_.emplace_back(r.object.get());
    // The offsets are distances from the held object, so they can be set only while one is held.
    for (auto& r : carried_)
        if (held) r.object->Offset = r.object->transform()->position() - held->transform()->position();
}

void Room::RefreshCarriedList() {
    // Sorts by copy number, which puts versions without a copy first, and rebuilds
    // currentInstances_ from the result so that the two lists agree.
    std::stable_sort(carried_.begin(), carried_.end(),
                     [](const CarriedVersion& a, const CarriedVersion& b) { return a.copyIndex < b.copyIndex; });
    currentInstances_.clear();
    for (auto& r : carried_)
        if (r.object) currentInstances_.emplace_back(r.object.get());
}

// Keeps exactly one carried version per live copy while the strip changes under a carried object. The
// version under the pointer belongs to the copy nearest to it; all others are numbered to match (a shift
// of every copy number moves nothing), versions of copies that are gone are removed and copies without a
// version get a clone of the carried one at the same place relative to their copy.
void Room::ReconcileCarriedVersions() {
    InteractiveObject* held = HeldByDispatcher();
    std::erase_if(carried_, [](const CarriedVersion& r) { return !Alive(r.object.get()); });
    auto heldRecord = std::find_if(carried_.begin(), carried_.end(),
                                   [&](const CarriedVersion& r) { return r.object.get() == held; });
    // Without a held version that has a copy number there is nothing to count from. The list is
    // still refreshed, because dead records may just have been dropped.
    if (!held || heldRecord == carried_.end() || heldRecord->copyIndex == INT_MIN || activeInstances_.empty()) {
        RefreshCarriedList();
        return;
    }
    const RoomIndex* home = nullptr;
    float best = std::numeric_limits<float>::infinity();
    float hx = held->transform()->position().x;
    for (auto& c : activeInstances_) {
        if (!c.instance) continue;
        float d = std::fabs(c.centre().x - hx);
        if (d < best) {
            best = d;
            home = &c;
        }
    }
    if (!home) return;
    // If the held version was numbered 1 and is now nearest to copy 2, the shift is 1 and versions
    // 0, 1, 2 become 1, 2, 3. That keeps their distances to each other, so no object has to move.
    int shift = home->index - heldRecord->copyIndex;
    for (auto& r : carried_)
        if (r.copyIndex != INT_MIN) r.copyIndex += shift;

    // The held version takes its copy in advance, so another version with the same number counts
    // as the duplicate and the one under the pointer is never destroyed.
    std::vector<int> served{home->index};
    for (size_t i = carried_.size(); i-- > 0;) {
        CarriedVersion& r = carried_[i];
        if (r.copyIndex == INT_MIN || r.object.get() == held) continue;
        bool live = CopyWithIndex(r.copyIndex) != nullptr;
        bool duplicate = std::find(served.begin(), served.end(), r.copyIndex) != served.end();
        if (!live || duplicate) {
            engine::Destroy(r.object->gameObject());
            carried_.erase(carried_.begin() + static_cast<long>(i));
            continue;
        }
        served.push_back(r.copyIndex);
    }

    // Looked up again because the erases above may have moved the records, which makes heldRecord
    // unusable.
    std::optional<std::string> path;
    for (auto& r : carried_)
        if (r.object.get() == held) path = r.parentPath;
    engine::Vector3 homeCentre = home->centre();
    for (auto& c : activeInstances_) {
        if (!c.instance || std::find(served.begin(), served.end(), c.index) != served.end()) continue;
        engine::GameObject* go = engine::Instantiate(held->gameObject(), held->transform()->parent());
        if (!go) continue;
        go->name = held->gameObject()->name;
        TakeOverRunState(held->gameObject(), go);
        // With the home copy's centre at 0, this copy's at 20 and the held object at 3, the clone
        // goes to 23.
        go->transform()->SetPosition(held->transform()->position() + (c.centre() - homeCentre));
        InteractiveObject* version = SameComponentOn(go, held);
        if (!version) continue;
        version->Offset = go->transform()->position() - held->transform()->position();
        carried_.push_back({version, c.index, path});
    }
    RefreshCarriedList();
}

std::vector<InteractiveObject*> Room::SettleCurrentInstances() {
    // The strip is matched one last time while the object is still held, so the records handed out
    // fit the present copies.
    if (HeldByDispatcher()) ReconcileCarriedVersions();
    std::vector<InteractiveObject*> out;
    for (auto& r : carried_) {
        if (!Alive(r.object.get())) continue;
        const RoomIndex* copy = CopyWithIndex(r.copyIndex);
        if (copy && r.parentPath) {
            engine::Transform* root = copy->instance->transform();
            // If the path no longer leads to anything in this copy, the copy's root becomes the
            // parent. A version without a live copy or a known path keeps the parent it had.
            engine::Transform* parent = r.parentPath->empty() ? root : root->Find(*r.parentPath);
            r.object->originalParent = parent ? parent : root;
        }
        out.push_back(r.object.get());
    }
    // Ends the carry: from here on the caller's list is the only one naming the versions.
    carried_.clear();
    currentInstances_.clear();
    return out;
}

void Room::AddMusicPlayer(MusicPlayer* player) {
    if (!player) return;
    // A prop listed twice would be switched twice by one tap, which for an on/off prop undoes the
    // first switch.
    for (auto& p : musicPlayers)
        if (p.get() == player) return;
    musicPlayers.emplace_back(player);
}

void Room::RemoveMusicPlayer(MusicPlayer* player) {
    std::erase_if(musicPlayers, [player](const engine::Ref<MusicPlayer>& p) { return !p || p.get() == player; });
}

void Room::ToggleAllMusicPlayersOfType(const engine::TypeInfo& type) {
    bool anyOn = false;
    // The loop runs over a copy of the list, so a prop that registers or leaves during these calls
    // cannot upset it.
    std::vector<engine::Ref<MusicPlayer>> players = musicPlayers;
    for (auto& p : players) {
        if (!p) continue;
        // Compares the type objects by address, so only props of exactly the tapped class are
        // switched; the others are stopped, even if they were already off.
        if (&p->GetTypeInfo() != &type) {
            p->Stop();
            continue;
        }
        p->Switch();
        p->Play();
        anyOn = anyOn || p->IsOn();
    }
    // The other kinds have been stopped by now, so PlayMusic finds no prop on among these and
    // falls back to the room's own tune.
    if (!anyOn) PlayMusic();
}

void Room::PlayMusic() {
    bool playerOn = false;
    std::vector<engine::Ref<MusicPlayer>> players = musicPlayers;
    for (auto& p : players) {
        if (!p || !p->IsOn()) continue;
        playerOn = true;
        p->Play();
        CoroutineHelper::Instance()->StartRoutine(MusicPlayer::WaitForRoomLoad(p));
    }
    // A prop that is on takes precedence, and the background tune is not even loaded.
    if (playerOn || !backgroundClip) return;
    engine::Ref<Room> self = this;
    // The room is passed as a parameter and not captured: parameters live in the routine's frame,
    // while captures would vanish with the temporary lambda at the first wait.
    CoroutineHelper::Instance()->StartRoutine([](engine::Ref<Room> room) -> engine::Routine {
        // Holding the clip here keeps it alive through the wait, even if the room is destroyed
        // meanwhile.
        std::shared_ptr<engine::AudioClip> clip = room->backgroundClip;
        // A tune still being made plays (fading in) once it is ready; the room does not wait for it.
        if (!clip->loaded() && !clip->LoadAudioDataInBackground()) {
            engine::Log::Error("Room \"{}\": background music \"{}\" has no audio data",
                               room->gameObject()->name, clip->name());
            co_return;
        }
        // The stop flag (a minigame is being entered) only ends the wait; a ready tune then plays, so it is
        // there again when the minigame is left. One not ready yet is started again by the minigame's exit.
        while (room && !clip->loaded() && clip->loading() && !room->stopMusic) co_await engine::NextFrame{};
        // A tune that failed to be made was logged by its clip.
        if (!room || !clip->loaded()) co_return;
        Quillforge::QFAudioManager::PlayMusic(clip, kRoomMusicFade, kRoomMusicVolume, true,
                                              Quillforge::QFAudioManager::FadeTypes::FadeOutFadeIn, true);
    }(self));
}

}  // namespace nookery
