#pragma once
// The panel shell: lives on the root object of the user-interface canvas ("UICanvas"), finds every Panel
// under it when it is created, keeps the ordered list of presented panels (the last is the top), applies
// the stacking rule of a panel's show type when it is presented and re-presents the panel below when one
// hides. It polls the back key each frame and hands it to the room manager's routing, and when it starts it
// switches the canvas effects on and connects the log console, if the canvas has them.
//
//   { "id": 10, "name": "UICanvas", "components": [
//       { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 10 },
//       { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080] },
//       { "type": "GraphicRaycaster" }, { "type": "PanelManager" } ] }
//
//   PanelManager::Instance()->ShowPanel<SettingsPanel>();
//   PanelManager::Instance()->ShowPanel<RoomHUDPanel>(/*clearActive*/ true);
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "src/core/Singleton.h"
#include "src/shell/ui/panels/Panel.h"

namespace nookery {

class PanelManager : public PersistentSingleton<PanelManager> {
    ENGINE_OBJECT(PanelManager, PersistentSingleton<PanelManager>)
public:
    template <class V>
    void Fields(V&) {}

    engine::Event<Panel*> onPanelShown;   // a panel entered the active list
    engine::Event<Panel*> onPanelHidden;  // a panel left it

    std::vector<engine::Ref<Panel>> loadedPanels;  // every panel under the manager, hierarchy order
    std::unordered_map<const engine::TypeInfo*, engine::Ref<Panel>> loadedPanelsDictionary;  // by exact class
    std::vector<engine::Ref<Panel>> activePanels;  // presented, the last on top

    engine::ui::Canvas* Canvas() const;
    // The canvas of the live manager, cached on first use.
    static engine::ui::Canvas* MainCanvas();

    // ---- Finding ----
    // The panel registered under exactly T, else the first loaded panel whose object carries a T (that
    // component); null before loading or when none matches.
    template <class T>
    T* GetPanel() const {
        return dynamic_cast<T*>(GetPanel(engine::TypeOf<T>()));
    }
    engine::Component* GetPanel(const engine::TypeInfo& type) const;
    Panel* GetPanel(const std::string& objectName) const;
    template <class T>
    bool HasPanel() const {
        return HasPanel(engine::TypeOf<T>());
    }
    bool HasPanel(const engine::TypeInfo& type) const;  // registered under exactly that class
    template <class T>
    bool TryGetPanel(T*& out) const {
        out = HasPanel<T>() ? GetPanel<T>() : nullptr;
        return out != nullptr;
    }
    // The top panel the back key reaches (NavigationDisabled ones are passed over), or null.
    Panel* GetActivePanel() const;
    const std::vector<engine::Ref<Panel>>& GetActivePanels() const { return activePanels; }

    // ---- Showing and hiding (at once, on the calling frame) ----
    template <class T>
    T* ShowPanel(bool clearActive = false) {
        return dynamic_cast<T*>(ShowPanel(engine::TypeOf<T>(), clearActive));
    }
    template <class T>
    T* ShowPanel(std::function<void()> hideAction, bool clearActive = false) {
        return dynamic_cast<T*>(ShowPanel(engine::TypeOf<T>(), std::move(hideAction), clearActive));
    }
    Panel* ShowPanel(const engine::TypeInfo& type, bool clearActive = false);
    Panel* ShowPanel(const engine::TypeInfo& type, std::function<void()> hideAction, bool clearActive = false);
    // Finds the panel now and shows it after `delay` seconds of game time.
    void ShowPanelDelayed(const engine::TypeInfo& type, float delay);
    template <class T>
    void HidePanel() {
        HidePanel(engine::TypeOf<T>());
    }
    void HidePanel(const engine::TypeInfo& type);
    // Hides every listed panel except `current` (AlwaysShow panels are deactivated but stay listed).
    void ClearPanels(Panel* current);

    // ---- Called by Panel ----
    void ShowPanelInternal(Panel* panel);
    void RemoveActivePanel(Panel* panel);
    void PanelDidHide(Panel* panel);

    void LoadAllPanels();
    bool IsListed(const Panel* panel) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Panel* FindForShow(const engine::TypeInfo& type, const char* what);
    engine::Routine ShowDelayed(engine::Ref<Panel> panel, float delay);
    void ConnectLogConsole();
    void SwitchOnCanvasEffects();

    bool loaded_ = false;
    int logSink_ = 0;
    static inline engine::Ref<engine::ui::Canvas> mainCanvas_;
};

}  // namespace nookery
