/*
 * Turns a parsed scene document into game objects and returns those without a parent. Builder
 * works in passes over one flat list: Flatten gives every object an id, Create makes the objects
 * and their components, Parent links them, and ReadComponent fills in fields last. That order lets
 * an object name a parent, or a field refer to an object, that comes later in the document. Bad
 * entries are logged and skipped or given a default, so one mistake does not lose the scene. The
 * passes keep pointers into the JSON, which must stay unchanged until Run returns.
 */
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/base/Log.h"
#include "engine/object/World.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resources/ProjectSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneValidation.h"

namespace engine {
namespace {

// Bounds the recursion in Flatten, so a deeply nested document cannot exhaust the stack. The top
// list is depth 0, and lists at depth 256 are still read.
constexpr int kMaxDepth = 256;
constexpr size_t kMaxObjects = 200000;

// One object of the document, or one descendant of a prefab instance that was given an id. The go
// pointer stays null until Create has run.
struct Entry {
    const Json* j = nullptr;
    int id = 0;
    bool hasParent = false;
    int parentId = 0;
    GameObject* go = nullptr;
    bool isPrefab = false;
};

// A component that exists already but whose fields are still unread. They wait because a reference
// in them may point to any object of the document, at its final place in the hierarchy.
struct PendingFields {
    Component* comp;
    const Json* j;
    std::string object;
};

class Builder {
public:
    Builder(const std::string& file) : file_(file) {}

    std::vector<GameObject*> Run(const Json& doc) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            Log::Error(file_ + ": a scene file is an object with an \"objects\" list");
            return {};
        }
        Flatten(doc["objects"], false, 0, 0);
        for (auto& e : entries_) Create(e);
        // Comes after the loop because it appends to entries_, which could reallocate while Create
        // still holds a reference into it.
        AddNamedDescendants();
        for (auto& e : entries_) Parent(e);
        for (auto& p : fields_) ReadComponent(p);
        std::vector<GameObject*> roots;
        for (auto& e : entries_)
            if (e.go && !e.go->transform()->parent()) roots.push_back(e.go);
        return roots;
    }

private:
    // Names the object by its JSON "name" where there is one; a null j gives a message with the
    // file name only.
    void Error(const Json* j, const std::string& what) {
        std::string who;
        if (j && j->is_object() && j->contains("name") && (*j)["name"].is_string())
            who = ": object \"" + (*j)["name"].get<std::string>() + "\"";
        Log::Error(file_ + who + ": " + what);
    }

    // Adds each object before its children, depth first. Nested children take their parent from
    // the nesting, and a "parent" key on them is ignored.
    void Flatten(const Json& list, bool hasParent, int parentId, int depth) {
        if (depth > kMaxDepth) {
            Error(nullptr, "objects nested deeper than " + std::to_string(kMaxDepth) + "; the rest is skipped");
            return;
        }
        for (auto& j : list) {
            if (entries_.size() >= kMaxObjects) {
                Error(nullptr, "too many objects; the rest is skipped");
                return;
            }
            if (!j.is_object()) {
                Error(nullptr, "an entry of \"objects\" is not an object; skipped");
                continue;
            }
            Entry e;
            e.j = &j;
            if (auto it = j.find("id"); it != j.end()) {
                if (it->is_number_integer()) {
                    e.id = it->get<int>();
                    // The first holder keeps the id. The second gets an automatic one, which is
                    // also what its nested children are given as parent, so they still end up
                    // under the right object.
                    if (ids_.count(e.id)) {
                        Error(&j, "id " + std::to_string(e.id) + " is used twice; this one gets no id");
                        e.id = nextAuto_--;
                    }
                } else {
                    Error(&j, "\"id\" must be a whole number");
                    e.id = nextAuto_--;
                }
            } else {
                e.id = nextAuto_--;
            }
            // Stores an index, not a pointer, because entries_ moves its elements as it grows.
            ids_[e.id] = entries_.size();
            if (hasParent) {
                e.hasParent = true;
                e.parentId = parentId;
            } else if (auto it = j.find("parent"); it != j.end() && !it->is_null()) {
                if (it->is_number_integer()) {
                    e.hasParent = true;
                    e.parentId = it->get<int>();
                } else {
                    Error(&j, "\"parent\" must be an object id");
                }
            }
            int myId = e.id;
            entries_.push_back(e);
            if (auto it = j.find("children"); it != j.end()) {
                if (it->is_array())
                    Flatten(*it, true, myId, depth + 1);
                else
                    Error(&j, "\"children\" must be a list");
            }
        }
    }

    // Applies only the keys that are present. On a prefab instance or an override target, whatever
    // the document leaves out keeps the prefab's value.
    void ApplyHeader(GameObject* go, const Json& j) {
        ReadContext ctx;
        ctx.file = file_;
        ctx.object = go->name;
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string())
                go->name = it->get<std::string>();
            else
                Error(&j, "\"name\" must be a text");
        }
        // Set again so that messages about the keys below use the new name.
        ctx.object = go->name;
        Transform* t = go->transform();
        if (auto it = j.find("position"); it != j.end()) {
            // Starts from the current position, so any part the reader leaves alone stays as it
            // was.
            Vector3 v = t->localPosition();
            ctx.path = {"position"};
            if (SceneValidation::TransformValueInRange(*it, ctx) && EngineRead(*it, v, ctx)) t->SetLocalPosition(v);
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            Quaternion q = t->localRotation();
            ctx.path = {"rotation"};
            if (EngineRead(*it, q, ctx)) t->SetLocalRotation(q);  // a number turns about z
        }
        if (auto it = j.find("scale"); it != j.end()) {
            Vector3 v{1, 1, 1};
            ctx.path = {"scale"};
            if (!SceneValidation::TransformValueInRange(*it, ctx)) {
                // logged; the scale stays as it is
            } else if (it->is_number()) {
                float f = it->get<float>();
                t->SetLocalScale({f, f, f});
            } else if (EngineRead(*it, v, ctx)) {
                // Two numbers scale x and y only: [2, 3] gives (2, 3, 1), while a plain 2 gives
                // (2, 2, 2).
                if (it->is_array() && it->size() == 2) v.z = 1;
                t->SetLocalScale(v);
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean())
                go->SetActive(it->get<bool>());
            else
                Error(&j, "\"active\" must be true or false");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
                go->layer = it->get<int>();
            } else if (it->is_string()) {
                int l = LayerMask::NameToLayer(it->get<std::string>());
                if (l < 0)
                    Error(&j, "unknown layer \"" + it->get<std::string>() + "\"");
                else
                    go->layer = l;
            } else {
                Error(&j, "\"layer\" must be a layer name or number 0-31");
            }
        }
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string())
                go->tag = it->get<std::string>();
            else
                Error(&j, "\"tag\" must be a text");
        }
    }

    // Makes or finds the component for each entry and queues its fields; nothing is read into it
    // yet. With overrideExisting, entries are matched to components already on the object before
    // new ones are added.
    void AddComponents(GameObject* go, const Json& j, bool overrideExisting) {
        auto it = j.find("components");
        if (it == j.end()) return;
        if (!it->is_array()) {
            Error(&j, "\"components\" must be a list");
            return;
        }
        std::map<const TypeInfo*, int> seenOfType;
        for (auto& c : *it) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                Log::Error(file_ + ": object \"" + go->name + "\": a component needs a \"type\" text; skipped");
                continue;
            }
            std::string type = c["type"];
            const TypeInfo* ti = TypeRegistry::Find(type);
            if (!ti || !ti->IsA(TypeOf<Component>())) {
                Log::Error(file_ + ": object \"" + go->name + "\": unknown component type \"" + type + "\"; skipped");
                continue;
            }
            Component* target = nullptr;
            if (ti->IsA(TypeOf<Transform>())) {
                // The transform is not added a second time. If the entry names a different
                // transform type, the present one is swapped for it, and target is fetched only
                // afterwards so that it points to the new one.
                if (&go->transform()->GetTypeInfo() != ti) {
                    if (!ti->create) continue;
                    go->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(ti->create())));
                }
                target = go->transform();
            } else {
                if (overrideExisting) {
                    // The nth entry of a type goes to the nth existing component of exactly that
                    // type. With two on the prefab and three entries, the first two change the
                    // existing ones and the third adds a new component.
                    int n = seenOfType[ti]++;
                    int k = 0;
                    for (Component* existing : go->components())
                        if (&existing->GetTypeInfo() == ti && k++ == n) {
                            target = existing;
                            break;
                        }
                }
                if (!target) {
                    if (!ti->create) {
                        Log::Error(file_ + ": object \"" + go->name + "\": \"" + type + "\" cannot be made; skipped");
                        continue;
                    }
                    target = go->AddComponent(*ti);
                }
            }
            if (target) fields_.push_back({target, &c, go->name});
        }
    }

    // Makes one object, either blank or cloned from a prefab, and leaves parenting and field
    // values to later passes.
    void Create(Entry& e) {
        const Json& j = *e.j;
        World& w = World::Get();
        if (auto it = j.find("prefab"); it != j.end()) {
            e.isPrefab = true;
            GameObject* tmpl = it->is_string() ? Resources::LoadPrefab(it->get<std::string>()) : nullptr;
            if (!it->is_string()) Error(&j, "\"prefab\" must be a prefab path");
            if (tmpl) {
                e.go = w.CloneInert(tmpl);
            } else {
                // A placeholder stands in for a prefab that did not load, so children and
                // references that use this id still find an object.
                e.go = w.NewGameObject(it->is_string() ? it->get<std::string>() : "Missing prefab", nullptr, true);
            }
            ApplyHeader(e.go, j);
            AddComponents(e.go, j, true);
            // Done before the overrides, since these paths too use the names in the prefab, which
            // an override may change.
            if (auto ids = j.find("ids"); ids != j.end()) NameDescendants(e.go, j, *ids);
            if (auto ov = j.find("overrides"); ov != j.end()) {
                if (!ov->is_array()) {
                    Error(&j, "\"overrides\" must be a list");
                } else {
                    // Paths are the prefab's own names: find every target before any override renames one.
                    std::vector<std::pair<GameObject*, const Json*>> targets;
                    for (auto& o : *ov) {
                        if (!o.is_object() || !o.contains("path") || !o["path"].is_string()) {
                            Error(&j, "an override needs a \"path\" text; skipped");
                            continue;
                        }
                        Transform* t = e.go->transform()->Find(o["path"].get<std::string>());
                        if (!t) {
                            Error(&j, "override path \"" + o["path"].get<std::string>() + "\" is not in the prefab");
                            continue;
                        }
                        targets.emplace_back(t->gameObject(), &o);
                    }
                    for (auto& [go, o] : targets) {
                        ApplyHeader(go, *o);
                        AddComponents(go, *o, true);
                    }
                }
            }
            return;
        }
        e.go = w.NewGameObject("New Game Object", nullptr, true);
        ApplyHeader(e.go, j);
        AddComponents(e.go, j, false);
    }

    // "ids": {"<path in the prefab>": <id>} lets the file parent objects under, and refer to, an
    // instance's descendants as if they were its own objects.
    void NameDescendants(GameObject* root, const Json& j, const Json& ids) {
        if (!ids.is_object()) {
            Error(&j, "\"ids\" must map prefab paths to ids");
            return;
        }
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            if (!it.value().is_number_integer()) {
                Error(&j, "the id of \"" + it.key() + "\" must be a whole number");
                continue;
            }
            int id = it.value().get<int>();
            // An empty path or the root itself is refused, because the instance's root already has
            // the id of its own entry.
            Transform* t = it.key().empty() ? nullptr : root->transform()->Find(it.key());
            if (!t || t == root->transform()) {
                Error(&j, "ids: \"" + it.key() + "\" is not a descendant in the prefab");
                continue;
            }
            // Flatten has registered every object's id by now, so a clash is found even with an
            // object further down the document. The earlier holder keeps the id.
            if (ids_.count(id) || named_.count(id)) {
                Error(&j, "id " + std::to_string(id) + " is used twice; \"" + it.key() + "\" gets no id");
                continue;
            }
            // Held back in named_ because Create is being called from a loop over entries_. The
            // game object is kept, not its transform, as an override may still replace the
            // transform.
            named_[id] = {&j, t->gameObject()};
        }
    }

    // These entries have hasParent false, so Parent leaves them where the prefab put them.
    void AddNamedDescendants() {
        for (auto& [id, n] : named_) {
            Entry e;
            e.j = n.first;
            e.id = id;
            e.go = n.second;
            ids_[id] = entries_.size();
            entries_.push_back(e);
        }
        named_.clear();
    }

    // Needs every object to exist, since the parent may stand later in the list. On an unknown id
    // or a loop it logs and leaves the object where it is.
    void Parent(Entry& e) {
        if (!e.hasParent || !e.go) return;
        auto it = ids_.find(e.parentId);
        if (it == ids_.end() || !entries_[it->second].go) {
            Error(e.j, "parent " + std::to_string(e.parentId) + " does not exist; the object stays at the root");
            return;
        }
        Transform* p = entries_[it->second].go->transform();
        // Narrows the parent to something below the object with that id; if the path is not found,
        // the object itself serves as the parent.
        if (auto pp = e.j->find("parentPath"); pp != e.j->end() && pp->is_string()) {
            if (Transform* sub = p->Find(pp->get<std::string>()))
                p = sub;
            else
                Error(e.j, "parentPath \"" + pp->get<std::string>() + "\" not found");
        }
        // If 1 names 2 as parent and 2 names 1, then 1 is placed under 2 first, and 2 is refused
        // here because its parent already lies below it.
        if (p->IsChildOf(e.go->transform())) {
            Error(e.j, "parent " + std::to_string(e.parentId) + " would make a loop; the object stays at the root");
            return;
        }
        e.go->transform()->SetParent(p, false);
    }

    // Turns a JSON reference into an object: an id as a number, "#id" text with an optional type
    // and index, an object with "id" and optional "path", "type" and "index", or an asset path.
    // Every failure is reported through ctx and gives null.
    Object* Resolve(const Json& v, const TypeInfo& want, ReadContext& ctx) {
        int id = 0;
        std::string typeName, path;
        int index = 0;
        if (v.is_number_integer()) {
            id = v.get<int>();
        } else if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            // Text without a leading # is an asset path and never refers to an object of the
            // scene.
            if (s.empty() || s[0] != '#') {
                Object* o = Resources::LoadObject(s, want);
                if (!o) ctx.Error("no asset \"" + s + "\" of type " + want.name);
                return o;
            }
            size_t slash = s.find('/');
            // For "#12/Enemy:1" the slash is at 3, so the id text is "12"; the rest is split at
            // the colon into type "Enemy" and index 1.
            std::string idText = s.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            try {
                size_t used = 0;
                id = std::stoi(idText, &used);
                // std::stoi stops quietly at the first character that is not a digit, so without
                // this "12x" would pass as 12.
                if (used != idText.size()) throw std::invalid_argument("id");
            } catch (...) {
                ctx.Error("reference \"" + s + "\" does not start with #<id>");
                return nullptr;
            }
            if (slash != std::string::npos) {
                typeName = s.substr(slash + 1);
                if (size_t colon = typeName.find(':'); colon != std::string::npos) {
                    try {
                        index = std::stoi(typeName.substr(colon + 1));
                    } catch (...) {
                        ctx.Error("reference \"" + s + "\" has a bad component index");
                        return nullptr;
                    }
                    typeName = typeName.substr(0, colon);
                }
            }
        } else if (v.is_object()) {
            if (!v.contains("id") || !v["id"].is_number_integer()) {
                ctx.Error("a reference object needs an \"id\"");
                return nullptr;
            }
            id = v["id"].get<int>();
            if (v.contains("path") && v["path"].is_string()) path = v["path"];
            if (v.contains("type") && v["type"].is_string()) typeName = v["type"];
            if (v.contains("index") && v["index"].is_number_integer()) index = v["index"];
        } else {
            ctx.Error("expected a reference (#id, id, or asset path), got " + JsonTypeName(v));
            return nullptr;
        }
        auto it = ids_.find(id);
        if (it == ids_.end() || !entries_[it->second].go) {
            ctx.Error("reference to object " + std::to_string(id) + ", which is not in this file");
            return nullptr;
        }
        GameObject* g = entries_[it->second].go;
        if (!path.empty()) {
            Transform* t = g->transform()->Find(path);
            if (!t) {
                ctx.Error("reference path \"" + path + "\" not found under object " + std::to_string(id));
                return nullptr;
            }
            g = t->gameObject();
        }
        if (typeName.empty()) {
            // With no type named, the wanted type decides. Object and Component are compared by
            // address because IsA would also accept every type derived from them, and a field
            // wanting a specific component has to reach the search below.
            if (want.IsA(TypeOf<GameObject>()) || &want == &TypeOf<Object>()) return g;
            if (want.IsA(TypeOf<Transform>()) || &want == &TypeOf<Component>()) {
                if (&want == &TypeOf<Component>() || g->transform()->GetTypeInfo().IsA(want)) return g->transform();
            }
        }
        // Counts matching components only, so index 0 is the first match and index 1 the second.
        int k = 0;
        for (Component* c : g->components()) {
            bool match = typeName.empty() ? c->GetTypeInfo().IsA(want) : c->GetTypeInfo().IsA(typeName);
            if (match && k++ == index) return c;
        }
        ctx.Error("object " + std::to_string(id) + " (\"" + g->name + "\") has no " +
                  (typeName.empty() ? want.name : typeName) + (index ? " #" + std::to_string(index) : ""));
        return nullptr;
    }

    void ReadComponent(PendingFields& p) {
        ReadContext ctx;
        ctx.file = file_;
        ctx.object = p.object;
        ctx.component = p.comp->TypeName();
        // The resolver holds ctx by reference, so it must not be used after this call. Through it,
        // errors in a reference carry this component's file, object and name.
        ctx.resolver = [this, &ctx](const Json& v, const TypeInfo& want) { return Resolve(v, want, ctx); };
        FieldReader r(*p.j, ctx);
        p.comp->ReadFields(r);
        // The "type" key is exempt because AddComponents has already used it to choose the
        // component.
        for (auto& k : r.UnknownKeys({"type"})) ctx.Warning("unknown field \"" + k + "\"");
        SceneValidation::DropIfRejected(p.comp, ctx);
    }

    std::string file_;
    std::vector<Entry> entries_;
    std::map<int, size_t> ids_;
    std::vector<PendingFields> fields_;
    std::map<int, std::pair<const Json*, GameObject*>> named_;
    // Counts down from here, so objects without a usable id get -1000000, -1000001 and so on, far
    // from the small numbers a document would normally use.
    int nextAuto_ = -1000000;
};

}  // namespace

std::vector<GameObject*> SceneLoader::Build(const Json& doc, const std::string& fileName, bool /*asAsset*/) {
    World& w = World::Get();
    // Declared before the builder and held until the return, so one pause spans creating,
    // parenting and field reading.
    World::ActivationPause pause(w);
    Builder b(fileName);
    return b.Run(doc);
}

}  // namespace engine
