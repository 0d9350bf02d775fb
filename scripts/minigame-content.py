#!/usr/bin/env python3
"""Writes the minigame content that follows one pattern per minigame, from the table below:

  assets/scenes/Minigames/<Room>/<Id>.json     each minigame's scene: the shared template prefab, its Minigame,
                                               and the "coming soon" sign until the game itself is built
  assets/data/Challenges/<Id>.json             its challenge (room, photo, one tier, one step nothing completes)
  assets/prefabs/Minigames/Triggers_<Room>.json the room's play badges, one MinigameTrigger each
  assets/art/minigames.json                    photos, badges, box pictures, paw prints, panel pictures
  assets/scenes/build.json                     the scenes appended after the rooms
  assets/prefabs/UI/UICanvas.json              the HUDs and the minigame, hint, photo and album panels
                                               (ids 8000-8999, one object a line, rewritten on every run)
  assets/data/Clips/Celebration_<Room>.json    the clip played when a room's photos are all collected
  assets/scenes/Overworld.json                 a paw print with one star per photo beside each room's door

A scene or challenge that a minigame's own work has taken over (its file no longer holds the "ComingSoon"
sign, or its challenge has more than the placeholder step) is left alone, so rerunning never undoes a game.
Run from the repository root:  scripts/minigame-content.py
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

ROOMS = ["Kitchen", "Bathroom", "Craftroom", "FairyGarden", "MusicRoom", "Playroom", "Bedroom"]
HERO = {"Kitchen": "Bunno", "Bathroom": "Finnet", "Craftroom": "Cratey", "FairyGarden": "Petalwing",
        "MusicRoom": "DJBopple", "Playroom": "Vroomie", "Bedroom": "Snoozle"}
COLOUR = {"Kitchen": "#FFB74D", "Bathroom": "#4FC3F7", "Craftroom": "#BA68C8", "FairyGarden": "#81C784",
          "MusicRoom": "#F06292", "Playroom": "#FFD54F", "Bedroom": "#7986CB"}
PAW = {"Kitchen": "🥕", "Bathroom": "🫧", "Craftroom": "✂️", "FairyGarden": "🌸", "MusicRoom": "🎵",
       "Playroom": "🧸", "Bedroom": "🌙"}

# (id, value, room, photo emoji), in MinigameID order.
GAMES = [
    ("FeedBunno", 0, "Kitchen", "🥕"), ("KitchenBubbles", 1, "Kitchen", "🫧"), ("PancakeMaker", 2, "Kitchen", "🥞"),
    ("FruitAnimals", 3, "Kitchen", "🍓"), ("IceCreamStack", 4, "Kitchen", "🍦"), ("Potions", 5, "Bathroom", "🧪"),
    ("RubberDucks", 6, "Bathroom", "🦆"), ("RugFishing", 7, "Bathroom", "🎣"), ("BeautyParlor", 8, "Bathroom", "💅"),
    ("MirrorDrawing", 9, "Bathroom", "🪞"), ("Origami", 10, "Craftroom", "🦢"), ("ClayAnimals", 11, "Craftroom", "🐘"),
    ("BouncyBall", 12, "Playroom", "⚽"), ("PianoPlaying", 13, "MusicRoom", "🎹"),
    ("BeadNecklace", 14, "Craftroom", "📿"), ("EaselPainting", 15, "Craftroom", "🎨"),
    ("CombiningInstruments", 16, "MusicRoom", "🎺"), ("WhackAMole", 17, "Bedroom", "🔨"),
    ("MirrorPose", 18, "Bedroom", "💃"), ("ClosetDressUp", 19, "Bedroom", "👗"), ("PopupBook", 20, "Bedroom", "📖"),
    ("MixingBoard", 21, "MusicRoom", "🎚️"), ("MusicBand", 22, "MusicRoom", "🥁"),
    ("XylophoneCouch", 23, "MusicRoom", "🎼"), ("ShapeMatch", 24, "Bedroom", "🔷"), ("MagicCones", 25, "Playroom", "🎩"),
    ("Basketball", 26, "Playroom", "🏀"), ("BlockBuilding", 27, "Playroom", "🧱"), ("Tennis", 28, "Playroom", "🎾"),
    ("VroomieDriving", 29, "Playroom", "🏎️"), ("LilyPad", 30, "FairyGarden", "🐸"),
    ("SingingFlowers", 31, "FairyGarden", "🌻"), ("PirateTreasure", 32, "FairyGarden", "💰"),
    ("FreeDrawing", 33, "Craftroom", "✏️"), ("StarDrawing", 34, "FairyGarden", "⭐"), ("GrowPlants", 35, "FairyGarden", "🌱"),
]

PLACEHOLDER_STEP = "Minigame_ComingSoonStep"


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def read(rel):
    path = os.path.join(ROOT, rel)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.read()


def j(obj):
    return json.dumps(obj, ensure_ascii=False)


def scene(game_id, room):
    hero = HERO[room]
    return "\n".join([
        '{ "objects": [',
        '  {"prefab": "Minigames/MinigameScene"},',
        '  {"id": 8001, "name": "' + game_id + '", "components": [{"type": "Minigame", "id": "' + game_id +
        '", "roomSceneName": "' + room + '"}]},',
        '  {"id": 8002, "name": "ComingSoon", "position": [0, 0.6, 0], "components": [{"type": "SpriteRenderer", '
        '"sprite": "Minigame_ComingSoonSign", "sortingOrder": 5}]},',
        '  {"id": 8003, "name": "GameIcon", "position": [3.6, -2.6, 0], "components": [{"type": "SpriteRenderer", '
        '"sprite": "Photo_' + game_id + '", "sortingOrder": 6}]},',
        '  {"id": 8004, "name": "' + hero + '", "position": [-3.6, -2.4, 0], "components": [{"type": "SpriteRenderer", '
        '"sprite": "' + hero + '_Head", "sortingOrder": 6}]},',
        '  {"id": 8005, "name": "WavingHand", "parent": 8004, "position": [1.3, 0.9, 0], "components": ['
        '{"type": "SpriteRenderer", "sprite": "Minigame_WavingHand", "sortingOrder": 7}, '
        '{"type": "Animator", "controller": "Animators/MinigameWave"}]}',
        '] }', ""])


def challenge(game_id, room):
    hero = HERO[room]
    return j({"type": "ChallengeAsset", "id": game_id, "roomName": room, "challengeImage": "Photo_" + game_id,
              "challengeTiers": [{"hintShowType": "Default", "heroID": hero, "heroCharacter": hero + "_Head",
                                  "challengeTier": 0, "mustCompleteInOrder": False,
                                  "challengeSteps": [{"sprite": PLACEHOLDER_STEP}]}]}) + "\n"


def prop_boxes(room):
    """The touch areas of the room's own objects (boxes in room units), so that no badge covers a prop."""
    doc = json.loads(read("assets/scenes/Rooms/%s.json" % room))
    pos = {o["id"]: o.get("position", [0, 0, 0]) for o in doc["objects"] if "id" in o}
    parent = {o["id"]: o.get("parent") for o in doc["objects"] if "id" in o}
    boxes = []
    for o in doc["objects"]:
        if "id" not in o or "prefab" in o:
            continue
        x, y = 0.0, 0.0
        at = o["id"]
        while at in pos:
            x += pos[at][0]
            y += pos[at][1]
            at = parent.get(at)
        for c in o.get("components", []):
            if c.get("type") == "BoxCollider":
                w, h = c.get("size", [1, 1])
                ox, oy = c.get("offset", [0, 0])
                boxes.append((x + ox - w / 2, y + oy - h / 2, x + ox + w / 2, y + oy + h / 2))
            elif c.get("type") == "CircleCollider":
                r = c.get("radius", 0.5)
                boxes.append((x - r, y - r, x + r, y + r))
    boxes = [b for b in boxes if b[2] - b[0] < 15]  # the wall and floor are everywhere
    return boxes


def badge_places(room, n):
    boxes = prop_boxes(room)
    free = lambda x, y: all(x + 0.8 < b[0] or x - 0.8 > b[2] or y + 0.8 < b[1] or y - 0.8 > b[3] for b in boxes)
    places = []
    for i in range(n):
        slot = -7.2 + 14.4 * (i + 0.5) / n
        best = None
        for dy in (3.7, 3.1, 4.3, 0.7, 0.1, 4.8):  # the band around y 2 stays bare wall to drag the room by
            for dx in (0, 0.5, -0.5, 1.0, -1.0, 1.5, -1.5, 2.0, -2.0, 2.5):
                x, y = slot + dx, dy
                if free(x, y) and all(abs(x - px) > 1.5 or abs(y - py) > 1.5 for px, py in places):
                    best = (round(x, 2), y)
                    break
            if best:
                break
        if not best:
            raise SystemExit("no free place on the %s wall for badge %d" % (room, i + 1))
        places.append(best)
    return places


def triggers(room):
    games = [g for g in GAMES if g[2] == room]
    n = len(games)
    objects = [{"id": 8000, "name": "MinigameTriggers"}]
    places = badge_places(room, n)
    for i, (gid, _, _, _) in enumerate(games):
        base = 8010 + i * 10
        x, y = places[i]
        objects.append({"id": base, "name": "Trigger_" + gid, "parent": 8000, "position": [x, y, -0.5],
                        "layer": "Interactive", "components": [
                            {"type": "SpriteRenderer", "sprite": "Minigame_Badge_" + gid, "sortingOrder": 30},
                            {"type": "BoxCollider", "size": [1.4, 1.4], "isTrigger": True},
                            {"type": "InteractiveObject", "objectRenderers": ["#%d/SpriteRenderer" % base],
                             "thisTrigger": "#%d/BoxCollider" % base, "canBeHeld": False},
                            {"type": "MinigameTrigger", "id": gid, "sceneName": gid, "zoomZ": -6, "zoomTime": 2,
                             "ribbonIcon": base + 1, "polaroidIcon": base + 2}]})
        objects.append({"id": base + 1, "name": "Ribbon", "parent": base, "position": [0.55, 0.55, -0.01],
                        "components": [{"type": "SpriteRenderer", "sprite": "Minigame_Ribbon", "sortingOrder": 31}]})
        objects.append({"id": base + 2, "name": "Polaroid", "parent": base, "position": [-0.55, -0.5, -0.01],
                        "active": False,
                        "components": [{"type": "SpriteRenderer", "sprite": "Minigame_PolaroidIcon", "sortingOrder": 31}]})
    return '{ "objects": [\n' + ",\n".join("  " + j(o) for o in objects) + "\n] }\n"


def art():
    s = {}
    def polaroid(emoji, size=(220, 260)):
        return {"size": list(size), "layers": [
            {"shape": "roundedRect", "radius": 14, "fill": "#FFFFFF", "outline": {"color": "#C9B8A6", "width": 5}},
            {"shape": "rect", "offset": [0, 18], "size": [184, 184], "fill": "#FFF4E0"},
            {"emoji": emoji, "offset": [0, 18], "size": 150}]}
    for gid, _, room, emoji in GAMES:
        s["Photo_" + gid] = polaroid(emoji)
        s["Minigame_Badge_" + gid] = {"size": 140, "layers": [
            {"shape": "circle", "fill": {"gradient": ["#FFFFFF", COLOUR[room]], "direction": "vertical"},
             "outline": {"color": "#5D4037", "width": 6}},
            {"emoji": emoji, "size": 86},
            {"shape": "circle", "offset": [42, -42], "size": 48, "fill": "#43A047", "outline": {"color": "#FFFFFF", "width": 4}},
            {"emoji": "▶️", "offset": [42, -42], "size": 30}]}
    for room in ROOMS:
        s["Paw_" + room] = {"size": 160, "layers": [
            {"emoji": "🐾", "size": 150}, {"emoji": PAW[room], "offset": [40, -40], "size": 60}]}
        s["Box_" + room] = {"size": [360, 260], "shape": "roundedRect", "radius": 18,
                            "fill": {"gradient": [COLOUR[room], "#8D6E63"], "direction": "vertical"},
                            "outline": {"color": "#4E342E", "width": 8}}
        s["BoxLid_" + room] = {"size": [400, 90], "shape": "roundedRect", "radius": 18, "fill": COLOUR[room],
                               "outline": {"color": "#4E342E", "width": 8}}
    s["Minigame_Ribbon"] = {"emoji": "🎀", "size": 72}
    s["Minigame_PolaroidIcon"] = polaroid("📷", (80, 96))
    s["Minigame_WavingHand"] = {"emoji": "👋", "size": 110}
    s[PLACEHOLDER_STEP] = {"emoji": "🚧", "size": 128}
    s["Minigame_ComingSoonSign"] = {"size": [620, 360], "layers": [
        {"shape": "roundedRect", "radius": 40, "fill": {"gradient": ["#FFF59D", "#FFCA28"], "direction": "vertical"},
         "outline": {"color": "#6D4C41", "width": 10}},
        {"emoji": "🚧", "offset": [0, 60], "size": 150},
        {"shape": "rect", "offset": [0, -95], "size": [560, 90], "fill": "#FFFFFF00",
         "label": {"text": "Coming soon!", "size": 64, "color": "#5D4037"}}]}
    s["Minigame_Backdrop"] = {"size": [1800, 1000], "shape": "rect",
                              "fill": {"gradient": ["#E1F5FE", "#FFF8E1"], "direction": "vertical"}}
    s["Minigame_HintCloud"] = {"size": [260, 210], "shape": "ellipse", "fill": "#FFFFFF",
                               "outline": {"color": "#90A4AE", "width": 8}}
    s["Minigame_Done"] = {"emoji": "✅", "size": 128}
    s["Minigame_Door"] = {"size": [520, 620], "layers": [
        {"shape": "roundedRect", "radius": 30, "fill": {"gradient": ["#A1887F", "#6D4C41"], "direction": "vertical"},
         "outline": {"color": "#3E2723", "width": 10}},
        {"shape": "circle", "offset": [170, 0], "size": 50, "fill": "#FFD54F"}]}
    s["Minigame_Star"] = {"emoji": "⭐", "size": 96}
    s["Minigame_AlbumPage"] = {"size": [760, 860], "shape": "roundedRect", "radius": 30, "fill": "#FFFFFF",
                               "outline": {"color": "#8D6E63", "width": 8}, "border": [40, 40, 40, 40]}
    s["Minigame_PhotoSlot"] = {"size": [200, 236], "shape": "roundedRect", "radius": 12, "fill": "#FFFFFF",
                               "outline": {"color": "#BCAAA4", "width": 5}}
    s["Minigame_Celebration"] = {"size": 400, "layers": [{"emoji": "🎉", "size": 380}]}
    for key, emoji in [("Hint", "💡"), ("Reset", "🔄"), ("Photo", "🖼️"), ("Theatre", "🎬"), ("Tasks", "📋"),
                       ("Privacy", "🔏"), ("Booth", "📸"), ("Decorate", "🪑"), ("Roster", "👫"), ("Album", "📒"),
                       ("Left", "◀️"), ("Right", "▶️"), ("Gift", "🎁")]:
        s["Icon_MG_" + key] = {"emoji": emoji, "size": 128}
    return '{\n  "sprites": {\n' + ",\n".join("    " + j(k) + ": " + j(v) for k, v in s.items()) + "\n  }\n}\n"


def taken_over(rel_scene, rel_challenge):
    text = read(rel_scene)
    game_built = text is not None and '"ComingSoon"' not in text
    data = read(rel_challenge)
    steps_written = data is not None and PLACEHOLDER_STEP not in data
    return game_built, steps_written


# ---- The interface panels (assets/prefabs/UI/UICanvas.json, ids 8000-8999, one object a line) ----

SAFE_AREA = 3
OBJECTS = []


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def obj(oid, name, parent, comps, active=True):
    o = {"id": oid, "name": name, "parent": parent, "layer": "UI", "components": comps}
    if not active:
        o["active"] = False
    OBJECTS.append(o)
    return oid


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def text(t, size=56, color="#4E342E", **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "fontStyle": "Bold", "alignment": "MiddleCenter",
         "color": color, "raycastTarget": False}
    c.update(kw)
    return c


def button(oid, name, parent, anchor, pos, icon, target=None, method=None, size=170, bg="UI_ButtonRound", active=True):
    actions = [{"target": target, "method": method}] if target else []
    obj(oid, name, parent, [rect(anchor, pos, (size, size)), image(bg),
                            {"type": "Animator", "controller": "Animators/PushButton", "updateMode": "UnscaledTime"},
                            {"type": "PushButton", "clickSoundName": "UI_SFX/ButtonClick", "onClickActions": actions}],
        active)
    obj(oid + 1, name + "Icon", oid, [rect((0.5, 0.5), (0, 0), (size * 0.6, size * 0.6)),
                                      image(icon, raycastTarget=False, preserveAspect=True)])
    return oid


def panel(oid, name, kind, extra, stretch=True, size=(1100, 700), bg=None, animate=True, show="Normal"):
    comps = [rect(size=size, stretch=stretch)]
    if bg:
        comps.append(bg)
    if animate:
        comps += [{"type": "CanvasGroup"},
                  {"type": "Animator", "controller": "Animators/Panel", "updateMode": "UnscaledTime"}]
    c = {"type": kind, "panelShowType": show}
    if animate:
        c["HideWithAnimation"] = True
    c.update(extra)
    comps.append(c)
    obj(oid, name, SAFE_AREA, comps, active=False)
    return oid


def pastel(colour):
    """The room's colour mixed two parts in three with white: a page tint that keeps the photos readable."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: int(c + (255 - c) * 0.66)
    return "#%02X%02X%02X" % (mix(r), mix(g), mix(b))


def ui_block():
    OBJECTS.clear()
    TL, TR, BL, BR, TC = (0, 1), (1, 1), (0, 0), (1, 0), (0.5, 1)
    # Overworld HUD.
    OW = 8300
    obj(OW, "OverworldHUDPanel", SAFE_AREA, [rect(stretch=True), {"type": "OverworldHUDPanel",
        "settingsButton": "#8301/PushButton", "privacyPolicyButton": "#8303/PushButton",
        "theatreButton": "#8305/PushButton", "photoAlbumButton": "#8307/PushButton", "tasksButton": "#8311/PushButton",
        "photoAlbumText": "#8309/Text"}], active=False)
    button(8301, "SettingsButton", OW, TR, (-120, -110), "Icon_Gear", "#8300/OverworldHUDPanel", "SettingsButtonPressed")
    button(8303, "PrivacyPolicyButton", OW, TR, (-120, -300), "Icon_MG_Privacy", "#8300/OverworldHUDPanel",
           "PrivacyPolicyButtonPressed", size=130)
    button(8305, "TheatreButton", OW, TL, (120, -110), "Icon_MG_Theatre", "#8300/OverworldHUDPanel", "TheatreButtonPressed",
           bg="UI_ButtonRoundBlue")
    button(8307, "PhotoAlbumButton", OW, TR, (-320, -110), "Icon_Camera", "#8300/OverworldHUDPanel",
           "PhotoAlbumButtonPressed", bg="UI_ButtonRoundGreen")
    obj(8309, "PhotoAlbumCount", 8307, [rect((0.5, 0), (0, -30), (260, 70)), text("0/36", 52, "#FFFFFF")])
    button(8311, "TasksButton", OW, TL, (120, -300), "Icon_MG_Tasks", "#8300/OverworldHUDPanel", "TasksButton")
    button(8313, "PhotoBoothButton", OW, TR, (-320, -340), "Icon_MG_Booth", bg="UI_ButtonRoundBlue", size=130)
    # Room HUD.
    RH = 8200
    stars = [8230 + i for i in range(6)]
    obj(RH, "RoomHUDPanel", SAFE_AREA, [rect(stretch=True), {"type": "RoomHUDPanel",
        "settingsButton": "#8201/PushButton", "overworldButton": "#8203/PushButton",
        "photoAlbumButton": "#8205/PushButton", "characterTraversalPanelButton": "#7001/PushButton",
        "MetagameObjectPlacementPanelButton": "#8209/PushButton", "resetRoomButton": "#8211/PushButton", "photoAlbumText": "#8207/Text", "stars": stars,
        "starPaws": ["Paw_" + r for r in ROOMS]}], active=False)
    button(8201, "SettingsButton", RH, BR, (-110, 110), "Icon_Gear", "#8200/RoomHUDPanel", "SettingsButtonPressed")
    button(8203, "OverworldButton", RH, BL, (110, 110), "Icon_Home", "#8200/RoomHUDPanel", "OverworldButtonPressed",
           bg="UI_ButtonRoundBlue")
    button(8205, "PhotoAlbumButton", RH, BR, (-300, 110), "Icon_Camera", "#8200/RoomHUDPanel",
           "PhotoAlbumButtonPressed", bg="UI_ButtonRoundGreen")
    obj(8207, "PhotoAlbumCount", 8205, [rect((0.5, 1), (0, 30), (260, 70)), text("0/36", 52, "#FFFFFF")])
    button(8209, "DecorateButton", RH, BL, (290, 110), "Icon_MG_Decorate", "#8200/RoomHUDPanel",
           "MetagameObjectPlacementPanelPressed", size=150)
    button(8211, "ResetRoomButton", RH, BL, (450, 110), "Icon_MG_Reset", size=130)
    obj(8229, "Stars", RH, [rect(BR, (-680, 110), (420, 80))])
    for i, sid in enumerate(stars):
        obj(sid, "Star%d" % (i + 1), 8229, [rect((0, 0.5), (40 + 68 * i, 0), (64, 64)),
                                            image("Minigame_Star", raycastTarget=False, preserveAspect=True)], False)
    # In-minigame HUD.
    MP = 8400
    obj(MP, "MinigamePanel", SAFE_AREA, [rect(stretch=True), {"type": "MinigamePanel", "backButton": 8401,
        "resetButton": 8405, "challengeComplete": 8410}], active=False)
    button(8401, "BackButton", MP, TL, (120, -110), "Icon_Back", "#8400/MinigamePanel", "BackButtonPressed",
           bg="UI_ButtonRoundBlue")
    button(8403, "HintButton", MP, TL, (310, -110), "Icon_MG_Hint", "#8400/MinigamePanel", "HintButtonPressed",
           size=140)
    button(8405, "ResetButton", MP, TL, (470, -110), "Icon_MG_Reset", "#8400/MinigamePanel", "ResetButtonPressed",
           size=140, active=False)
    obj(8410, "ChallengeComplete", MP, [rect(TR, (-220, -120), (360, 200))], active=False)
    obj(8411, "Ribbon", 8410, [rect((0.5, 0.5), (-80, 0), (150, 150)), image("Minigame_Ribbon", raycastTarget=False,
                                                                              preserveAspect=True)])
    button(8412, "PhotoButton", 8410, (0.5, 0.5), (80, 0), "Icon_MG_Photo", "#8400/MinigamePanel", "PolaroidSelected",
           size=150, bg="UI_ButtonRoundGreen")
    # Hint panel.
    HP = 8450
    panel(HP, "HintPanel", "HintPanel", {"defaultShowObject": "#8460/DefaultCell", "completeShowObject": "#8470/CompleteCell",
          "quantityShowObject": 8480, "quantityCellPrefab": "#8485/QuantityCell",
          "quantityLayoutParent": "#8481/Transform"}, stretch=False, size=(1100, 640),
          bg=image("UI_Panel", imageType="Sliced"))
    button(8451, "Close", HP, TR, (-40, -40), "Icon_Cross", "#8450/HintPanel", "Hide", size=140)
    obj(8460, "Default", HP, [rect(size=(900, 420)), {"type": "DefaultCell", "leftHintObject": "#8461/Image",
        "rightHintObject": "#8462/Image", "incompleteObject": 8463, "completeObject": 8464}], active=False)
    obj(8461, "Hero", 8460, [rect((0.5, 0.5), (-230, 0), (320, 320)), image("Bunno_Head", preserveAspect=True,
                                                                             raycastTarget=False)])
    obj(8462, "Wanted", 8460, [rect((0.5, 0.5), (230, 0), (300, 300)), image("Minigame_ComingSoonStep",
                                                                             preserveAspect=True, raycastTarget=False)])
    obj(8463, "Open", 8460, [rect((0.5, 0.5), (0, 0), (140, 140)), image("Icon_MG_Gift", preserveAspect=True,
                                                                          raycastTarget=False)])
    obj(8464, "Done", 8460, [rect((0.5, 0.5), (0, 0), (160, 160)), image("Minigame_Done", preserveAspect=True,
                                                                          raycastTarget=False)], active=False)
    obj(8470, "Complete", HP, [rect(size=(900, 420)), {"type": "CompleteCell", "hintObject": "#8471/Image",
        "incompleteObject": 8472, "completeObject": 8473}], active=False)
    obj(8471, "Picture", 8470, [rect(size=(380, 380)), image("Minigame_ComingSoonStep", preserveAspect=True,
                                                             raycastTarget=False)])
    obj(8472, "Open", 8470, [rect((1, 0), (-80, 80), (120, 120)), image("Icon_MG_Gift", preserveAspect=True,
                                                                         raycastTarget=False)])
    obj(8473, "Done", 8470, [rect((1, 0), (-80, 80), (140, 140)), image("Minigame_Done", preserveAspect=True,
                                                                         raycastTarget=False)], active=False)
    obj(8480, "Quantity", HP, [rect(size=(960, 300))], active=False)
    obj(8481, "Cells", 8480, [rect(stretch=True), {"type": "HorizontalLayoutGroup", "spacing": 20,
        "childAlignment": "MiddleCenter", "childControlWidth": False, "childControlHeight": False}])
    obj(8485, "QuantityCellTemplate", 8480, [rect(size=(170, 170)), image("Minigame_PhotoSlot", raycastTarget=False),
        {"type": "QuantityCell", "hintObject": "#8486/Image", "tickObject": "#8487/Image"}], active=False)
    obj(8486, "Picture", 8485, [rect(size=(130, 130)), image("Minigame_ComingSoonStep", preserveAspect=True,
                                                             raycastTarget=False)])
    obj(8487, "Tick", 8485, [rect((1, 0), (-20, 20), (70, 70)), image("Minigame_Done", preserveAspect=True,
                                                                       raycastTarget=False)], active=False)
    # The unboxing.
    BD = 8500
    panel(BD, "BoxDeliveryPanel", "BoxDeliveryPanel", {"polaroidImage": "#8520/Image", "boxImage": "#8511/Image",
          "boxLidImage": "#8512/Image", "pawPrintImage": "#8540/Image", "countText": "#8541/Text",
          "nameText": "#8542/Localize", "handPosition": "#8545/Transform", "handDelay": 2,
          "albumButton": "#8205/RectTransform"}, bg=image("UI_White", color="#3E2723B0"), animate=False)
    OBJECTS[-1]["components"][-1]["HideWithAnimation"] = True
    OBJECTS[-1]["components"].insert(2, {"type": "CanvasGroup"})
    OBJECTS[-1]["components"].insert(3, {"type": "Animator", "controller": "Animators/BoxDelivery",
                                         "updateMode": "UnscaledTime"})
    obj(8510, "Box", BD, [rect(size=(400, 340)), {"type": "Touchable"}, {"type": "PushButton",
        "onClickActions": [{"target": "#8500/BoxDeliveryPanel", "method": "OpenBox"}]}])
    obj(8511, "BoxImage", 8510, [rect((0.5, 0), (0, 130), (360, 260)), image("Box_Kitchen", raycastTarget=False)])
    obj(8512, "Lid", 8510, [rect((0.5, 0), (0, 290), (400, 90)), image("BoxLid_Kitchen", raycastTarget=False)])
    obj(8520, "Photo", BD, [rect(size=(330, 390)), image("Photo_FeedBunno"), {"type": "PushButton",
        "onClickActions": [{"target": "#8500/BoxDeliveryPanel", "method": "ClosePolaroid"}]}])
    obj(8530, "Door", BD, [rect(size=(520, 620)), image("Minigame_Door"), {"type": "PushButton",
        "onClickActions": [{"target": "#8500/BoxDeliveryPanel", "method": "OpenDoor"}]}])
    obj(8540, "Paw", BD, [rect(TC, (-260, -120), (150, 150)), image("Paw_Kitchen", preserveAspect=True,
                                                                     raycastTarget=False)])
    obj(8541, "Count", BD, [rect(TC, (260, -120), (300, 110)), text("0/5", 80, "#FFFFFF")])
    obj(8542, "RoomName", BD, [rect(TC, (0, -240), (900, 100)), text("", 64, "#FFFFFF"),
                               {"type": "Localize", "term": ""}])
    obj(8545, "HandPosition", BD, [rect((0.5, 0.5), (0, -60), (10, 10))])
    # The room's last photo.
    AP = 8650
    panel(AP, "AllPolaroidsCollectedPanel", "AllPolaroidsCollectedPanel", {"videoPlayer": 8656, "panel": 8652,
          "blur": 8651, "videoLength": 4, "roomClips": ["Clips/Celebration_" + r for r in ROOMS]}, animate=False)
    obj(8651, "Blur", AP, [rect(stretch=True), image("UI_White", color="#3E2723B0")])
    obj(8652, "Message", AP, [rect(size=(1100, 600)), image("UI_Panel", imageType="Sliced")])
    obj(8653, "Text", 8652, [rect((0.5, 1), (0, -150), (1000, 200)), text("Every photo of this room!", 70)])
    button(8654, "PlayButton", 8652, (0.5, 0), (0, 170), "Icon_Play", "#8650/AllPolaroidsCollectedPanel", "PlayVideo",
           size=200, bg="UI_ButtonRoundGreen")
    obj(8656, "Celebration", AP, [rect(size=(760, 760)), {"type": "RawImage", "raycastTarget": False},
        {"type": "VideoPlayer", "playOnAwake": False, "clip": "Clips/Celebration_Kitchen"}], active=False)
    # The minigame's photo, big.
    PP = 8600
    panel(PP, "PolaroidPanel", "PolaroidPanel", {"image": "#8601/Image", "pawImage": "#8602/Image",
          "characterName": "#8603/Localize", "number": "#8604/Text"}, stretch=False, size=(900, 900),
          bg=image("UI_Panel", imageType="Sliced"))
    obj(8601, "Photo", PP, [rect(size=(480, 560)), image("Photo_FeedBunno", preserveAspect=True, raycastTarget=False)])
    obj(8602, "Paw", PP, [rect((0, 1), (120, -110), (140, 140)), image("Paw_Kitchen", preserveAspect=True,
                                                                        raycastTarget=False)])
    obj(8603, "RoomName", PP, [rect((0.5, 0), (0, 90), (800, 90)), text("", 60), {"type": "Localize", "term": ""}])
    obj(8604, "Count", PP, [rect((1, 1), (-230, -110), (220, 100)), text("", 64)])
    button(8605, "Close", PP, TR, (-40, -40), "Icon_Cross", "#8600/PolaroidPanel", "Hide", size=130)
    # The album.
    AL = 8700
    pages = []
    for i, room in enumerate(ROOMS):
        hid = 8710 + i
        pages.append({"name": room, "pageColor": pastel(COLOUR[room]), "polaroidShadowColor": COLOUR[room],
                      "ids": [g[0] for g in GAMES if g[2] == room], "header": hid})
    left = ["#%d/PhotoCell" % (8720 + 10 * k) for k in range(6)]
    right = ["#%d/PhotoCell" % (8780 + 10 * k) for k in range(6)]
    panel(AL, "PhotoAlbumPanel", "PhotoAlbumPanel", {"roomNamesInOrder": ROOMS, "settings": pages,
          "leftPage": left, "rightPage": right, "leftButton": 8840, "rightButton": 8842,
          "leftPageBackground": "#8701/Image", "rightPageBackground": "#8702/Image", "photoPopUp": 8850,
          "turnPageSound": "ButtonClick", "openBookSound": "ButtonClick", "audiobankName": "UI_SFX"},
          bg=image("UI_White", color="#3E2723D0"))
    obj(8701, "LeftPage", AL, [rect((0.5, 0.5), (-400, -20), (760, 860)),
                               image("Minigame_AlbumPage", imageType="Sliced", raycastTarget=False)])
    obj(8702, "RightPage", AL, [rect((0.5, 0.5), (400, -20), (760, 860)),
                                image("Minigame_AlbumPage", imageType="Sliced", raycastTarget=False)])
    for i, room in enumerate(ROOMS):
        obj(8710 + i, "Header" + room, 8701 if i % 2 == 0 else 8702,
            [rect((0.5, 1), (0, -80), (700, 100)), text(room, 64), {"type": "Localize", "term": "RoomNames/" + room}],
            active=False)
    for side, base, parent in (("Left", 8720, 8701), ("Right", 8780, 8702)):
        for k in range(6):
            cid = base + 10 * k
            x = -230 + 230 * (k % 3)
            y = 120 - 300 * (k // 3)
            obj(cid, "%sCell%d" % (side, k + 1), parent, [rect((0.5, 0.5), (x, y), (200, 236)),
                image("Minigame_PhotoSlot"), {"type": "PushButton",
                    "onClickActions": [{"target": "#%d/PhotoCell" % cid, "method": "PopUpPanel"}]},
                {"type": "PhotoCell", "polaroid": cid + 1, "cellColourImage": "#%d/Image" % cid,
                 "numberText": "#%d/Text" % (cid + 3), "polaroidImage": "#%d/Image" % (cid + 2),
                 "polaroidPopUpPanel": 8850}])
            obj(cid + 1, "Polaroid", cid, [rect(stretch=True)], active=False)
            obj(cid + 2, "Photo", cid + 1, [rect(size=(190, 224)), image("Photo_FeedBunno", preserveAspect=True,
                                                                          raycastTarget=False)])
            obj(cid + 3, "Number", cid, [rect((0.5, 0), (0, -30), (120, 60)), text(str(k + 1), 44)])
    button(8840, "PageLeft", AL, (0, 0.5), (110, 0), "Icon_MG_Left", "#8700/PhotoAlbumPanel", "PageLeft", size=150)
    button(8842, "PageRight", AL, (1, 0.5), (-110, 0), "Icon_MG_Right", "#8700/PhotoAlbumPanel", "PageRight", size=150)
    button(8844, "Close", AL, TR, (-90, -80), "Icon_Cross", "#8700/PhotoAlbumPanel", "Hide", size=140)
    obj(8850, "PhotoPopUp", AL, [rect(stretch=True), image("UI_White", color="#000000B0"),
                                 {"type": "Panel", "panelShowType": "Modal"}], active=False)
    obj(8851, "BigPhoto", 8850, [rect(size=(640, 760)), image("Photo_FeedBunno", preserveAspect=True)])
    button(8852, "Close", 8850, TR, (-90, -80), "Icon_Cross", "#8850/Panel", "Hide", size=140)
    # Starting the photos again.
    RM = 8900
    panel(RM, "ResetChallengesModalPanel", "ResetChallengesModalPanel", {"overworldHUDPanel": "#8300/OverworldHUDPanel"},
          stretch=False, size=(1000, 560), bg=image("UI_Panel", imageType="Sliced"), show="Modal")
    obj(8901, "Question", RM, [rect((0.5, 1), (0, -150), (900, 200)), text("Start all the photos again?", 66)])
    button(8903, "Yes", RM, (0.5, 0), (-160, 140), "Icon_Tick", "#8900/ResetChallengesModalPanel",
           "ResetChallengesConfirmationPressed", bg="UI_ButtonRoundGreen")
    button(8905, "No", RM, (0.5, 0), (160, 140), "Icon_Cross", "#8900/ResetChallengesModalPanel", "Hide")
    return OBJECTS


def write_ui():
    rel = "assets/prefabs/UI/UICanvas.json"
    lines = read(rel).rstrip().split("\n")
    mine = lambda l: l.startswith('  {"id": 8') and '"layer": "UI"' in l and l[9:13].isdigit() and l[9] == "8"
    lines = [l for l in lines if not mine(l)]
    assert lines[-1].strip() == "] }", "UICanvas.json ends unexpectedly"
    body = lines[:-1]
    if not body[-1].endswith(","):
        body[-1] += ","
    block = ["  " + j(o) + "," for o in ui_block()]
    block[-1] = block[-1][:-1]
    write(rel, "\n".join(body + block + ["] }"]) + "\n")


# ---- The celebration clips (assets/data/Clips/Celebration_<Room>.json) ----

def celebration(room):
    photos = [g for g in GAMES if g[2] == room]
    elements = [{"name": "Paw", "sprite": "Paw_" + room, "sortingOrder": 2, "curves": [
        {"property": "localScale", "interpolation": "Smooth",
         "keys": [[0, [0, 0, 1]], [0.6, [2.6, 2.6, 1]], [0.8, [2.2, 2.2, 1]], [4, [2.2, 2.2, 1]]]},
        {"property": "localEulerAngles", "interpolation": "Smooth",
         "keys": [[0.8, [0, 0, 0]], [1.6, [0, 0, 10]], [2.4, [0, 0, -10]], [3.2, [0, 0, 0]]]}]}]
    n = len(photos)
    import math
    for i, (gid, _, _, _) in enumerate(photos):
        a = 2 * math.pi * i / n + math.pi / 2
        x, y = round(3.0 * math.cos(a), 2), round(3.0 * math.sin(a), 2)
        t0 = round(0.6 + 0.25 * i, 2)
        elements.append({"name": gid, "sprite": "Photo_" + gid, "sortingOrder": 3 + i, "scale": [0.0, 0.0, 1],
                         "curves": [{"property": "localPosition", "interpolation": "Smooth",
                                     "keys": [[t0, [0, 0, 0]], [t0 + 0.5, [x, y, 0]]]},
                                    {"property": "localScale", "interpolation": "Smooth",
                                     "keys": [[t0, [0, 0, 1]], [t0 + 0.5, [0.9, 0.9, 1]]]}]})
    elements.append({"name": "Party", "sprite": "Minigame_Celebration", "sortingOrder": 20, "scale": [0, 0, 1],
                     "curves": [{"property": "localScale", "interpolation": "Smooth",
                                 "keys": [[2.4, [0, 0, 1]], [2.9, [0.8, 0.8, 1]], [3.2, [0.6, 0.6, 1]]]}]})
    return j({"type": "VideoClip", "length": 4.5, "viewSize": [9, 9], "background": pastel(COLOUR[room]),
              "elements": elements}) + "\n"


# ---- The overworld's paw prints (assets/scenes/Overworld.json, ids 8000-8999, one object a line) ----

DOORS = {"Kitchen": (-3.2, -4.03), "Bathroom": (-3.2, -1.3), "Bedroom": (-3.2, 1.44), "Playroom": (0.52, -4.03),
         "Craftroom": (0.52, -1.3), "MusicRoom": (0.52, 1.44), "FairyGarden": (7.66, -4.22)}


def paw_prints():
    objects = []
    for i, room in enumerate(ROOMS):
        x, y = DOORS[room]
        pid = 8000 + 20 * i
        count = len([g for g in GAMES if g[2] == room])
        stars = [pid + 2 + k for k in range(count)]
        objects.append({"id": pid, "name": "PawPrint_" + room, "parent": 5, "position": [round(x + 1.05, 2), round(y + 0.35, 2), -0.2],
                        "components": [{"type": "OverworldPawPrint", "roomName": room, "stars": stars}]})
        objects.append({"id": pid + 1, "name": "Paw", "parent": pid, "scale": [0.38, 0.38, 1],
                        "components": [{"type": "SpriteRenderer", "sprite": "Paw_" + room, "sortingOrder": 20}]})
        for k, sid in enumerate(stars):
            objects.append({"id": sid, "name": "Star%d" % (k + 1), "parent": pid, "active": False,
                            "position": [0, round(0.5 + 0.3 * k, 2), -0.01], "scale": [0.28, 0.28, 1],
                            "components": [{"type": "SpriteRenderer", "sprite": "Minigame_Star", "sortingOrder": 21}]})
    return objects


def write_paw_prints():
    rel = "assets/scenes/Overworld.json"
    lines = read(rel).rstrip().split("\n")
    lines = [l for l in lines if not (l.startswith('  {"id": 8') and '"PawPrint_' in l or
                                      l.startswith('  {"id": 8') and '"parent": 8' in l and '"Star' in l or
                                      l.startswith('  {"id": 8') and '"name": "Paw"' in l)]
    assert lines[-1].strip() == "] }", "Overworld.json ends unexpectedly"
    body = lines[:-1]
    if not body[-1].endswith(","):
        body[-1] += ","
    block = ["  " + j(o) + "," for o in paw_prints()]
    block[-1] = block[-1][:-1]
    write(rel, "\n".join(body + block + ["] }"]) + "\n")


def main():
    for gid, _, room, _ in GAMES:
        rel_scene = "assets/scenes/Minigames/%s/%s.json" % (room, gid)
        rel_challenge = "assets/data/Challenges/%s.json" % gid
        game_built, steps_written = taken_over(rel_scene, rel_challenge)
        if not game_built:
            write(rel_scene, scene(gid, room))
        if not steps_written:
            write(rel_challenge, challenge(gid, room))
    for room in ROOMS:
        write("assets/prefabs/Minigames/Triggers_%s.json" % room, triggers(room))
    write("assets/art/minigames.json", art())
    write_ui()
    write_paw_prints()
    for room in ROOMS:
        write("assets/data/Clips/Celebration_%s.json" % room, celebration(room))
    build_path = "assets/scenes/build.json"
    build = json.loads(read(build_path))
    wanted = ["Minigames/%s/%s" % (room, gid) for gid, _, room, _ in GAMES]
    missing = [w for w in wanted if w not in build["scenes"]]
    if missing:
        text = read(build_path).rstrip()
        assert text.endswith("]}"), "build.json ends unexpectedly"
        lines = ['"%s"' % m for m in missing]
        chunks = [", ".join(lines[i:i + 3]) for i in range(0, len(lines), 3)]
        text = text[:-2] + ",\n            " + ",\n            ".join(chunks) + "]}\n"
        write(build_path, text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
