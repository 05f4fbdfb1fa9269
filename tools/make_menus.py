#!/usr/bin/env python3
"""Writes the menus: the scene "MainMenu" (with the settings object, its consent dialogue and the
placeholder advertisement panel, over the dim room of tools/menu_room.py) and the template of the
in-game menu that the player carries.

Screen canvases are laid out on a 1280 x 720 grid (referenceHeight 720), so the same panels fill
a 720p desktop window and a 1080p phone screen alike; backdrops overhang for wider screens.

    python3 tools/make_menus.py [CONTENT_DIR]     (default: content)
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menu_room  # noqa: E402

INK = [0.93, 0.89, 0.8, 1]
DIM_INK = [0.7, 0.66, 0.6, 1]
BUTTON = [0.2, 0.17, 0.22, 0.96]
DANGER = [0.42, 0.12, 0.12, 0.96]
BACKDROP = [0.03, 0.025, 0.04, 0.94]
CLICK = "sounds/click.wav"


def text(name, value, position, size, font_size, color=INK, alignment="MiddleCenter"):
    return {"name": name, "components": [{"type": "Text", "fields": {
        "text": value, "position": position, "size": size, "fontSize": font_size, "color": color,
        "alignment": alignment, "raycastTarget": False}}]}


def call(target, type_name, method, arg=None):
    entry = {"target": target, "type": type_name, "method": method}
    if arg is not None:
        entry["arg"] = arg
    return entry


def button(name, label, position, size, on_click, color=BUTTON, font_size=30):
    return {"name": name, "components": [
        {"type": "Picture", "fields": {"position": position, "size": size, "color": color}},
        {"type": "Button", "fields": {"onClick": on_click}}],
        "children": [text("Label", label, [0, 0], size, font_size)]}


def backdrop(color=BACKDROP):
    return {"name": "Backdrop", "components": [{"type": "Picture", "fields": {
        "size": [4000, 2000], "color": color}}]}


def panel(name, children, active=False, dim=True):
    return {"name": name, "active": active, "children": ([backdrop()] if dim else []) + children}


def canvas(name, children, sort_order, active=True, components=()):
    return {"name": name, "active": active, "components": [
        {"type": "Canvas", "fields": {"mode": "ScreenSpace", "referenceHeight": 720, "sortOrder": sort_order}}] + list(components),
        "children": children}


def level_row(panel_name, label, text_name, y, owner, kind, left, right):
    return {"name": panel_name, "children": [
        text("Caption", label, [-300, y], [260, 60], 32, DIM_INK, "MiddleRight"),
        button("Left", "<", [-100, y], [80, 70], [call(owner, kind, left)], font_size=40),
        text(text_name, "", [60, y], [220, 70], 36),
        button("Right", ">", [220, y], [80, 70], [call(owner, kind, right)], font_size=40)]}


def toggle_row(panel_name, label, text_name, y, owner, kind, method):
    # The whole value box is the button; its text reads "on" or "off".
    return {"name": panel_name, "children": [
        text("Caption", label, [-300, y], [260, 60], 32, DIM_INK, "MiddleRight"),
        button("Toggle", "", [60, y], [400, 70], [call(owner, kind, method)]),
        text(text_name, "", [60, y], [220, 70], 36)]}


def settings_panel(name, owner, kind, back_method, back_arg=None):
    return panel(name, [
        text("Title", "Settings", [0, 230], [800, 90], 56),
        {"name": "Buttons", "children": [
            level_row("GraphicsPanel", "Graphics", "GraphicsText", 70, owner, kind,
                      "SettingsMenu_GraphicsLeft", "SettingsMenu_GraphicsRight"),
            level_row("DifficultyPanel", "Difficulty", "DifficultyText", -40, owner, kind,
                      "SettingsMenu_DifficultyLeft", "SettingsMenu_DifficultyRight"),
            toggle_row("ReduceFlashingPanel", "Reduce flashing", "ReduceFlashingText", -150, owner, kind,
                       "SettingsMenu_ReduceFlashing")]},
        button("Back", "Back", [0, -265], [300, 80], [call(owner, kind, back_method, back_arg)])])


def loading_panel(name):
    return panel(name, [
        text("Title", "Loading...", [0, 40], [800, 80], 44),
        {"name": "Bar", "components": [{"type": "Picture", "fields": {
            "position": [0, -40], "size": [600, 18], "color": [0.15, 0.13, 0.16, 1], "raycastTarget": False}}],
         "children": [{"name": "Fill", "components": [{"type": "Picture", "fields": {
             "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [600, 18], "color": [0.75, 0.62, 0.4, 1],
             "raycastTarget": False}}]}]}])


def menu_column(buttons, top=60, step=100, width=420):
    return [button(name, label, [0, top - i * step], [width, 80], on_click)
            for i, (name, label, on_click) in enumerate(buttons)]


# --- the main menu -------------------------------------------------------------------------------

MM = ("MainMenu", "MainMenu")


def mm(method):
    return [call(MM[0], MM[1], method)]


def slot_blocks():
    blocks = []
    for n in (1, 2, 3):
        x = (n - 2) * 380
        blocks.append(button("GameBlock_%d_New" % n, "Slot %d\n\nNew game" % n, [x, 30], [330, 260],
                             mm("SavegameMenu_Block_%d" % n)))
        blocks.append({"name": "GameBlock_%d_Load" % n, "active": False, "children": [
            button("Open", "", [x, 30], [330, 260], mm("SavegameMenu_Block_%d" % n)),
            text("Caption", "Slot %d - Continue" % n, [x, 120], [330, 60], 30),
            text("GameDateTxt", "", [x, 30], [330, 60], 36),
            text("GameTimeTxt", "", [x, -30], [330, 60], 36),
            button("Delete", "Delete", [x, -150], [200, 60], mm("SavegameMenu_DeleteBlock_%d" % n), DANGER, 26)]})
    return blocks


def overlay(name, message, buttons):
    return panel(name, [text("Message", message, [0, 90], [900, 140], 36)] +
                 [button(bname, label, [(i - (len(buttons) - 1) / 2) * 260, -60], [220, 80], on_click)
                  for i, (bname, label, on_click) in enumerate(buttons)])


def main_menu_canvas():
    return canvas("Canvas", [
        # A veil: the room shows through, dimmed, behind the start panel.
        {"name": "Backdrop", "components": [{"type": "Picture", "fields": {
            "size": [4000, 2000], "color": [0.03, 0.025, 0.04, 0.35], "raycastTarget": False}}]},
        panel("StartMenu", [
            text("Title", "GLOAM", [0, 230], [900, 130], 96),
            text("Tagline", "Come back to the house.", [0, 150], [900, 50], 28, DIM_INK)] +
            menu_column([("Play", "Play", mm("MainMenu_StartGame")),
                         ("Settings", "Settings", mm("MainMenu_Settings")),
                         ("Privacy", "Advertising choices", mm("ShowGDPRDialogue"))], top=40) +
            [button("Maker", "Quillmor Games", [-300, -290], [260, 60], mm("MainMenu_QuillmorGames"), font_size=24),
             button("Twitter", "Twitter", [0, -290], [200, 60], mm("MainMenu_Twitter"), font_size=24),
             button("Facebook", "Facebook", [260, -290], [200, 60], mm("MainMenu_Facebook"), font_size=24)],
            active=True, dim=False),
        panel("SavegameMenu", [
            text("Title", "Choose a slot", [0, 250], [900, 90], 52),
            {"name": "Buttons", "children": slot_blocks()},
            button("Back", "Back", [0, -270], [300, 80], mm("SavegameMenu_Back")),
            overlay("ConfirmDelete", "Delete this slot for good?",
                    [("Yes", "Delete", mm("SavegameMenu_DeleteYes")), ("No", "Keep", mm("SavegameMenu_DeleteNo"))]),
            overlay("SlotError", "This slot cannot be continued:\nits level is missing.",
                    [("Back", "Back", mm("SavegameMenu_ErrorBack"))])]),
        panel("SelectMenu", [text("Title", "How do you play?", [0, 230], [900, 90], 52)] +
              menu_column([("Standard", "Standard", mm("SelectMenu_StandardMode")),
                           ("VR", "VR headset (phone)", mm("SelectMenu_VRMode")),
                           ("Back", "Back", mm("SelectMenu_Back"))]) +
              [overlay("Error", "This device has no gyroscope:\nVR cannot follow your head.",
                       [("Back", "Back", mm("SelectMenu_ErrorBack"))])]),
        panel("VRMenu", [text("Title", "VR input", [0, 230], [900, 90], 52)] +
              menu_column([("NoInput", "Look only (gaze)", mm("VRMenu_NoInput")),
                           ("ButtonInput", "Screen touch", mm("VRMenu_ButtonInput")),
                           ("Gamepad", "Gamepad", mm("VRMenu_GamepadInput")),
                           ("Back", "Back", mm("VRMenu_Back"))], top=90)),
        {"name": "VRGamepad", "active": False, "children": [
            backdrop(),
            {"name": "Setup", "components": [{"type": "Gamepad"}],
             "children": [text("Description", "Press up on your gamepad", [0, 120], [1000, 120], 36)]},
            text("Title", "Gamepad set-up", [0, 250], [900, 90], 52),
            button("Done", "Done", [-170, -230], [300, 80], mm("GamepadMenu_Done")),
            button("Back", "Back", [170, -230], [300, 80], mm("GamepadMenu_Back"))]},
        settings_panel("SettingsMenu", MM[0], MM[1], "SettingsMenu_Back"),
        loading_panel("Loading")], sort_order=0)


def settings_object():
    dialogue = canvas("Canvas", [
        backdrop([0.02, 0.02, 0.03, 0.97]),
        text("Title", "Advertising", [0, 220], [900, 80], 48),
        text("Question", "Free games show advertisements.\nMay they be chosen for you, from what you do?\n"
                         "You can change this later in the main menu.", [0, 60], [1000, 200], 30),
        button("Agree", "Yes, personalise", [-230, -150], [400, 80], [call("Settings/Canvas", "ConsentDialogue", "Agree")]),
        button("Decline", "No, thank you", [230, -150], [400, 80], [call("Settings/Canvas", "ConsentDialogue", "Decline")])],
        sort_order=50, active=False, components=[{"type": "ConsentDialogue"}])
    advert = canvas("AdPanel", [
        backdrop([0.08, 0.08, 0.1, 1]),
        text("Title", "Advertisement", [0, 120], [900, 90], 52),
        text("Note", "(placeholder: no advertisement is fetched)", [0, 40], [900, 60], 28, DIM_INK),
        button("Close", "Close", [0, -150], [300, 80], [call("Settings", "PlaceholderAdvertising", "Close")])],
        sort_order=60, active=False)
    return {"name": "Settings", "tag": "Settings", "components": [
        {"type": "Settings"},
        {"type": "PlaceholderAdvertising", "fields": {"panel": "Settings/AdPanel"}}],
        "children": [dialogue, advert]}


LINKS = {
    "androidStoreUrl": "https://play.google.com/store/apps/developer?id=Quillmor+Games",
    "iosStoreUrl": "https://apps.apple.com/developer/quillmor-games",
    "webUrl": "https://www.quillmorgames.com",
    "twitterUrl": "https://twitter.com/quillmorgames",
    "facebookUrl": "https://www.facebook.com/quillmorgames",
}


def main_menu_scene():
    return {"objects": [
        settings_object(),
        {"name": "Camera", "tag": "MainCamera", "position": [0, 1.45, -1.3], "rotation": [6, 0, 0], "components": [
            {"type": "Camera", "fields": {"clearColor": [0.05, 0.04, 0.06, 1]}}]},
        *menu_room.room_objects(),
        {"name": "MainMenu", "components": [{"type": "MainMenuVR", "fields": dict(LINKS, _ClickSound=CLICK)}],
         "children": [{"name": "FXSource", "components": [{"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 0}}]},
                      main_menu_canvas()]}]}


# --- the in-game menu ------------------------------------------------------------------------------

TM = ("TouchMenu", "TouchMenu")


def tm(method, arg=None):
    return [call(TM[0], TM[1], method, arg)]


def touch_menu_template():
    settings_path = "TouchMenu/Canvas/SettingsMenu"
    return {"name": "TouchMenu", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 0}},
        {"type": "TouchMenu", "fields": {
            "_Canvas": "TouchMenu/Canvas", "_PauseMenu": "TouchMenu/Canvas/PauseMenu",
            "_DeathMenu": "TouchMenu/Canvas/DeathMenu", "_GameEndMenu": "TouchMenu/Canvas/GameEndMenu",
            "_LoadingMenu": "TouchMenu/Canvas/Loading",
            "_AudioSource": "TouchMenu", "_ClickSound": CLICK}}],
        # The pause button of play is part of the player's interface (templates/Player), which
        # hides it with the rest while the player may not act.
        "children": [
            canvas("Canvas", [
                panel("PauseMenu", [text("Title", "Paused", [0, 230], [900, 90], 56)] + menu_column([
                    ("Continue", "Continue", tm("ContinueGame")),
                    ("Settings", "Settings", tm("LoadSettingsMenu", settings_path)),
                    ("Restart", "Restart the story", tm("RestartGame")),
                    ("Advertising", "Advertising choices", tm("ShowGDPRDialogue")),
                    ("MainMenu", "Main menu", tm("ExitGame"))], top=110, step=95)),
                panel("DeathMenu", [text("Title", "You died", [0, 220], [900, 100], 64, [0.85, 0.25, 0.2, 1])] + menu_column([
                    ("Retry", "Retry", tm("RetryGame")),
                    ("Settings", "Settings", tm("LoadSettingsMenu", settings_path)),
                    ("MainMenu", "Main menu", tm("ExitGame"))])),
                panel("GameEndMenu", [
                    text("Title", "The end", [0, 220], [900, 100], 64),
                    text("Note", "You have come home for the last time.", [0, 130], [900, 60], 30, DIM_INK)] + menu_column([
                        ("Restart", "Play again", tm("RestartGame")),
                        ("MainMenu", "Main menu", tm("ExitGame"))], top=0)),
                settings_panel("SettingsMenu", TM[0], TM[1], "ExitSettingsMenu"),
                loading_panel("Loading")], sort_order=20, active=False)]}


def write(path, document):
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    menu_room.write_materials(content, write)
    write(os.path.join(content, "scenes", "MainMenu.json"), main_menu_scene())
    write(os.path.join(content, "templates", "TouchMenu.json"), touch_menu_template())


if __name__ == "__main__":
    main()
