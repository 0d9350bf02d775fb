/*
 * Keeps the list of presented panels in step with what is active on the canvas. Awake loads the
 * panels, and until then the finders find nothing. A show request calls Panel::Show, which comes
 * back through ShowPanelInternal to cover the others; hiding comes back through RemoveActivePanel
 * and then PanelDidHide, which uncovers the panel below. These calls can nest, so the loops that
 * hide panels walk a copy of the list.
 */
#include "src/shell/ui/panels/PanelManager.h"

#include <algorithm>
#include <thread>

#include "engine/base/Log.h"
#include "engine/reflect/FieldIO.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/InputButtons.h"
#include "src/shell/rooms/RoomManager.h"
#include "src/shell/ui/effects/CanvasPFXManager.h"
#include "src/shell/ui/panels/ILogConsole.h"

namespace nookery {

ENGINE_REGISTER(PanelManager)

using PST = Panel::PanelShowType;

engine::ui::Canvas* PanelManager::Canvas() const { return GetComponent<engine::ui::Canvas>(); }

engine::ui::Canvas* PanelManager::MainCanvas() {
    if (!mainCanvas_)
        if (PanelManager* m = Instance()) mainCanvas_ = m->Canvas();
    return mainCanvas_.get();
}

void PanelManager::Awake() {
    PersistentSingleton<PanelManager>::Awake();
    if (gameObject()->IsPendingDestroy()) return;  // a duplicate brought by a later scene
    LoadAllPanels();
}

void PanelManager::LoadAllPanels() {
    loadedPanels.clear();
    loadedPanelsDictionary.clear();
    for (Panel* p : GetComponentsInChildren<Panel>(true)) {
        loadedPanels.emplace_back(p);
        // With two panels of one class the first in the hierarchy keeps the entry; the second is
        // still in loadedPanels and can be found by object name.
        loadedPanelsDictionary.try_emplace(&p->GetTypeInfo(), p);
    }
    // Set before the activation below, so a lookup made while a panel is being activated already
    // sees the full list.
    loaded_ = true;
    for (auto& ref : loadedPanels) {
        Panel* p = ref.get();
        if (!p) continue;
        p->gameObject()->SetActive(p->Is(PST::AlwaysShow) || p->Is(PST::EnabledButHidden));
    }
}

void PanelManager::Start() {
    // The effects serve the task flow in every build, so they are switched on here and not behind the console.
    SwitchOnCanvasEffects();
    if (Instance() == this) ConnectLogConsole();
}

void PanelManager::SwitchOnCanvasEffects() {
    if (auto* fx = GetComponentInChildren<CanvasPFXManager>(true); fx && !fx->gameObject()->activeSelf())
        fx->gameObject()->SetActive(true);
}

void PanelManager::ConnectLogConsole() {
    if (logSink_) return;
    ILogConsole* console = nullptr;
    for (auto& ref : loadedPanels)
        if (auto* c = dynamic_cast<ILogConsole*>(ref.get())) {
            console = c;
            break;
        }
    if (!console) return;
    // The console pointer is raw; this reference to the same object tells the sink when the panel
    // is gone, so the pointer is not used after that.
    engine::Ref<Panel> owner(dynamic_cast<Panel*>(console));
    // Lines from worker threads (web requests) and lines the console itself writes are not shown.
    logSink_ = engine::Log::AddSink([owner, console, main = std::this_thread::get_id()](const engine::LogRecord& r) {
        static thread_local bool writing = false;
        if (writing || std::this_thread::get_id() != main || !owner) return;
        writing = true;
        console->WriteDebugLine(r.text, "", r.level);
        writing = false;
    });
}

void PanelManager::OnDestroy() {
    if (logSink_) engine::Log::RemoveSink(logSink_);
    logSink_ = 0;
    // The cached canvas is shared by all managers, so a duplicate that is destroyed must not clear
    // the live one's.
    if (mainCanvas_.get() == Canvas()) mainCanvas_ = nullptr;
    PersistentSingleton<PanelManager>::OnDestroy();
}

void PanelManager::Update() {
    if (!engine::ui::InputButtons::GetButtonDown("Cancel")) return;
    if (Instance() != this) return;
    RoomManager* rooms = RoomManager::Available() ? RoomManager::Instance() : engine::FindObjectOfType<RoomManager>();
    if (rooms) {
        rooms->AndroidBackButtonPressed();
        return;
    }
    // Without a room manager (the splash) the back key goes to the top panel: the parent gate or the
    // first-time message close, and the splash goes on.
    if (Panel* top = GetActivePanel()) top->OnBackPressed();
}

// ---- Finding ----

engine::Component* PanelManager::GetPanel(const engine::TypeInfo& type) const {
    if (!loaded_) return nullptr;
    if (auto it = loadedPanelsDictionary.find(&type); it != loadedPanelsDictionary.end() && it->second)
        return it->second.get();
    for (auto& ref : loadedPanels)
        if (Panel* p = ref.get())
            if (engine::Component* c = p->gameObject()->GetComponent(type)) return c;
    return nullptr;
}

Panel* PanelManager::GetPanel(const std::string& objectName) const {
    if (!loaded_) return nullptr;
    for (auto& ref : loadedPanels)
        if (Panel* p = ref.get(); p && p->gameObject()->name == objectName) return p;
    return nullptr;
}

// Unlike GetPanel, this does not fall back to components beside a panel, so TryGetPanel gives null
// for a type that only the fallback would find.
bool PanelManager::HasPanel(const engine::TypeInfo& type) const {
    if (!loaded_) return false;
    auto it = loadedPanelsDictionary.find(&type);
    return it != loadedPanelsDictionary.end() && it->second;
}

Panel* PanelManager::GetActivePanel() const {
    for (auto it = activePanels.rbegin(); it != activePanels.rend(); ++it)
        if (Panel* p = it->get(); p && !p->Is(PST::NavigationDisabled)) return p;
    return nullptr;
}

bool PanelManager::IsListed(const Panel* panel) const {
    return std::any_of(activePanels.begin(), activePanels.end(), [&](auto& r) { return r.get() == panel; });
}

// ---- Showing and hiding ----

Panel* PanelManager::FindForShow(const engine::TypeInfo& type, const char* what) {
    Panel* p = dynamic_cast<Panel*>(GetPanel(type));
    if (!p) engine::Log::Error("PanelManager: {}: no panel {} under {}", what, type.name, gameObject()->name);
    return p;
}

Panel* PanelManager::ShowPanel(const engine::TypeInfo& type, bool clearActive) {
    Panel* p = FindForShow(type, "ShowPanel");
    if (!p) return nullptr;
    if (clearActive) ClearPanels(p);
    p->Show();
    return p;
}

Panel* PanelManager::ShowPanel(const engine::TypeInfo& type, std::function<void()> hideAction, bool clearActive) {
    Panel* p = FindForShow(type, "ShowPanel");
    if (!p) return nullptr;
    if (clearActive) ClearPanels(p);
    p->Show(std::move(hideAction));
    return p;
}

void PanelManager::ShowPanelDelayed(const engine::TypeInfo& type, float delay) {
    Panel* p = FindForShow(type, "ShowPanelDelayed");
    if (p) StartRoutine(ShowDelayed(p, delay));
}

// Holds a reference and not a pointer, since the panel may be destroyed during the wait.
engine::Routine PanelManager::ShowDelayed(engine::Ref<Panel> panel, float delay) {
    co_await engine::Seconds{delay};
    if (Panel* p = panel.get()) p->Show();
}

void PanelManager::HidePanel(const engine::TypeInfo& type) {
    if (Panel* p = FindForShow(type, "HidePanel")) p->Hide();
}

// Each panel is deactivated before Hide, which then skips the sound and the close animation and
// completes at once. With Normal panels A and B listed and C about to be shown, hiding A makes
// PanelDidHide resume B, and the next turn hides B, so the list ends up empty.
void PanelManager::ClearPanels(Panel* current) {
    auto snapshot = activePanels;
    bool skipped = false;
    for (auto& ref : snapshot) {
        Panel* p = ref.get();
        if (!p) continue;
        if (p == current && !skipped) {
            skipped = true;
            continue;
        }
        p->gameObject()->SetActive(false);
        p->Hide();
    }
}

void PanelManager::ShowPanelInternal(Panel* panel) {
    if (!panel->Is(PST::AlwaysShow) && !panel->Is(PST::Modal)) {
        auto snapshot = activePanels;
        // Goes from the top down because hiding an EnabledButHidden panel can make PanelDidHide
        // reactivate a Normal one below it. With a Normal A under an EnabledButHidden B, B's hide
        // brings A back and the next turn deactivates A; the other way round A would stay visible.
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            Panel* other = it->get();
            if (!other || other == panel || !IsListed(other)) continue;
            if (other->Is(PST::Normal) || other->Is(PST::NavigationDisabled))
                other->gameObject()->SetActive(false);
            else if (other->Is(PST::EnabledButHidden))
                other->Hide();
        }
    }
    if (!IsListed(panel)) activePanels.emplace_back(panel);
    onPanelShown.Invoke(panel);
}

// A second Hide during the close animation finds the panel already unlisted, so onPanelHidden does
// not fire twice for one showing.
void PanelManager::RemoveActivePanel(Panel* panel) {
    auto it = std::find_if(activePanels.begin(), activePanels.end(), [&](auto& r) { return r.get() == panel; });
    if (it == activePanels.end()) return;
    activePanels.erase(it);
    onPanelHidden.Invoke(panel);
}

void PanelManager::PanelDidHide(Panel* panel) {
    std::erase_if(activePanels, [](auto& r) { return !r; });
    // A modal panel covered nothing when it was shown, so there is nothing to uncover.
    if (panel->Is(PST::Modal) || activePanels.empty()) return;
    Panel* last = activePanels.back().get();
    if (last->Is(PST::EnabledButHidden)) {
        last->Show();
    } else if (last->Is(PST::Normal)) {
        // Activated first so that Show takes its resume branch: the uncovered panel gets OnResume,
        // without the appear sound or a new OnShow.
        last->gameObject()->SetActive(true);
        last->Show();
    }
}

}  // namespace nookery
