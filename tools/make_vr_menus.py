#!/usr/bin/env python3
"""Writes the menus that stand in the world for the VR modes: the pause menu "VRMenu" that the
player template carries, and the scene "Oculus_MainMenu", the headset edition's main menu with its
player rig, the controller's pointer line and the panels it points at, in the dim room of
tools/menu_room.py.

World canvases are laid out in canvas units; a canvas's scale turns them into metres (0.0025: a
1000-unit panel is 2.5 m wide), sized to be read in each eye of the stereo view. Widgets come from
the screen menus' tool, so both kinds of menu share one look.

    python3 tools/make_vr_menus.py [CONTENT_DIR]     (default: content)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import menu_room  # noqa: E402
from make_menus import BUTTON, CLICK, DANGER, DIM_INK, button, call, text, write  # noqa: E402

PANEL = [0.04, 0.035, 0.05, 0.97]
UNIT = 0.0025  # metres per canvas unit


def world_canvas(name, size, position, children, active=True, rotation=(0, 0, 0), scale=UNIT):
    return {"name": name, "active": active, "position": list(position), "rotation": list(rotation),
            "scale": scale,
            "components": [{"type": "Canvas", "fields": {"mode": "WorldSpace", "size": list(size)}}],
            "children": children}


def panel_back(size):
    return {"name": "Backdrop", "components": [{"type": "Picture", "fields": {
        "size": list(size), "color": PANEL, "raycastTarget": False}}]}


def group(name, children, active=True):
    return {"name": name, "active": active, "children": children}


def level_row(row, label, text_name, y, owner, kind, left, right):
    return group(row, [
        text("Caption", label, [-300, y], [260, 70], 40, DIM_INK, "MiddleRight"),
        button("Left", "<", [-110, y], [90, 80], [call(owner, kind, left)], font_size=48),
        text(text_name, "", [60, y], [220, 80], 44),
        button("Right", ">", [230, y], [90, 80], [call(owner, kind, right)], font_size=48)])


def toggle_row(row, label, text_name, y, owner, kind, method):
    # The whole value box is the button; its text reads "on" or "off".
    return group(row, [
        text("Caption", label, [-300, y], [260, 70], 40, DIM_INK, "MiddleRight"),
        button("Toggle", "", [60, y], [430, 80], [call(owner, kind, method)]),
        text(text_name, "", [60, y], [220, 80], 44)])


def settings_rows(owner, kind, back):
    return [
        text("Title", "Settings", [0, 250], [800, 100], 64),
        level_row("GraphicsPanel", "Graphics", "GraphicsText", 90, owner, kind,
                  "SettingsMenu_GraphicsLeft", "SettingsMenu_GraphicsRight"),
        level_row("DifficultyPanel", "Difficulty", "DifficultyText", -30, owner, kind,
                  "SettingsMenu_DifficultyLeft", "SettingsMenu_DifficultyRight"),
        toggle_row("ReduceFlashingPanel", "Reduce flashing", "ReduceFlashingText", -130, owner, kind,
                   "SettingsMenu_ReduceFlashing"),
        button("Back", "Back", [0, -250], [340, 90], [call(owner, kind, back)], font_size=40)]


def column(owner, kind, entries, top, step=115, width=460):
    return [button(name, label, [0, top - i * step], [width, 95], [call(owner, kind, method)], color, 42)
            for i, (name, label, method, color) in enumerate(entries)]


# --- the VR pause menu on the player --------------------------------------------------------------

VR = ("VRMenu", "VRPauseMenu")
PAUSE_SIZE = [1000, 700]


def vr_menu_template():
    pause_panel = group("PauseMenu", [text("Title", "Paused", [0, 230], [800, 110], 72)] + column(
        VR[0], VR[1], [("Continue", "Continue", "PauseMenu_Continue", BUTTON),
                       ("Settings", "Settings", "PauseMenu_Settings", BUTTON),
                       ("Exit", "Leave the game", "PauseMenu_ExitGame", DANGER)], top=60))
    settings_panel = group("SettingsMenu", settings_rows(VR[0], VR[1], "SettingsMenu_Back"), active=False)
    return {"name": "VRMenu", "components": [
        {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 0}},
        {"type": "VRPauseMenu", "fields": {"_ClickSound": CLICK}}],
        "children": [
            # At the feet, tilted to face the eyes: the gaze rests on it looking down about 76
            # degrees, past the head-gaze walking band (up to 70) and short of 82, beyond which
            # the closed menu stops turning with the view.
            world_canvas("PauseButton", [260, 100], [0, -0.46, 0.29], [
                button("Button", "Pause", [0, 0], [260, 100], [call(VR[0], VR[1], "Action")], font_size=44)],
                rotation=(76, 0, 0), scale=0.0016),
            world_canvas("VRPauseMenu", PAUSE_SIZE, [0, 0.7, 1.6],
                         [panel_back(PAUSE_SIZE), pause_panel, settings_panel], active=False, scale=0.0019)]}


# --- the headset main menu ------------------------------------------------------------------------

OM = ("OculusMainMenu", "OculusMainMenu")
MENU_SIZE = [1300, 760]
MENU_AT = [0, 1.65, 2.3]


def om(method):
    return [call(OM[0], OM[1], method)]


def slot_blocks():
    blocks = []
    for n in (1, 2, 3):
        x = (n - 2) * 400
        blocks.append(button("GameBlock_%d_New" % n, "Slot %d\n\nNew game" % n, [x, 40], [360, 300],
                             om("SavegameMenu_Block_%d" % n), font_size=40))
        blocks.append(group("GameBlock_%d_Load" % n, [
            button("Open", "", [x, 40], [360, 300], om("SavegameMenu_Block_%d" % n)),
            text("Caption", "Slot %d - Continue" % n, [x, 140], [360, 70], 36),
            text("GameDateTxt", "", [x, 40], [360, 70], 44),
            text("GameTimeTxt", "", [x, -30], [360, 70], 44),
            button("Delete", "Delete", [x, -180], [240, 80], om("SavegameMenu_DeleteBlock_%d" % n), DANGER, 36)],
            active=False))
    return blocks


def menu_panels():
    back = panel_back(MENU_SIZE)
    return [
        world_canvas("StartMenu", MENU_SIZE, MENU_AT, [
            back,
            text("Title", "GLOAM", [0, 250], [1000, 150], 120),
            text("Tagline", "Come back to the house.", [0, 155], [1000, 60], 36, DIM_INK)] + column(
            OM[0], OM[1], [("Play", "Play", "MainMenu_StartGame", BUTTON),
                           ("Settings", "Settings", "MainMenu_Settings", BUTTON),
                           ("Exit", "Exit", "MainMenu_ExitGame", DANGER)], top=30)),
        world_canvas("SavegameMenu", MENU_SIZE, MENU_AT, [
            back, text("Title", "Choose a slot", [0, 300], [1000, 100], 64)] + slot_blocks() + [
            button("Back", "Back", [0, -300], [340, 90], om("SavegameMenu_Back"), font_size=40),
            group("SlotError", [
                panel_back([900, 360]),
                text("Message", "This save belongs to a level\nthis build does not have.", [0, 60], [860, 160], 40),
                button("ErrorBack", "Back", [0, -100], [260, 90], om("SavegameMenu_ErrorBack"), font_size=40)],
                active=False)], active=False),
        world_canvas("DeleteSavegameMenu", MENU_SIZE, MENU_AT, [
            back, text("Message", "Delete this save?\nIt cannot be undone.", [0, 120], [1000, 200], 56),
            button("Yes", "Delete", [-180, -120], [300, 100], om("SavegameMenu_DeleteYes"), DANGER, 44),
            button("No", "Keep", [180, -120], [300, 100], om("SavegameMenu_DeleteNo"), font_size=44)],
            active=False),
        world_canvas("SettingsMenu", MENU_SIZE, MENU_AT, [back] + settings_rows(OM[0], OM[1], "SettingsMenu_Back"),
                     active=False)]


def headset_rig():
    """The player as the headset menu needs it: a head whose camera the headset turns, the eyes'
    screen fade, and the hand-held controller that points."""
    return {"name": "Player", "tag": "Playr", "position": [0, 0.98, 0], "components": [{"type": "Player"}],
            "children": [{"name": "Head", "children": [{"name": "Eyes", "position": [0, 0.7, 0], "children": [
                {"name": "Camera", "tag": "MainCamera", "components": [
                    {"type": "Camera", "fields": {"fieldOfView": 60, "nearClip": 0.05, "farClip": 60,
                                                  "clearColor": [0.02, 0.02, 0.03, 1]}},
                    {"type": "ScreenFader", "fields": {"fadeTime": 1, "fadeOnStart": True}}],
                 "children": [{"name": "Controller", "position": [0.2, -0.3, 0.3],
                               "components": [{"type": "MenuPointer", "fields": {"_Line": "PointerLine"}}],
                               "children": [{"name": "Model", "scale": [0.035, 0.035, 0.11], "components": [
                                   {"type": "MeshRenderer", "fields": {"primitive": "Box",
                                                                       "material": "materials/Plastic.json",
                                                                       "castShadows": False}}]}]}]}]}]}]}


def headset_menu_scene():
    return {"objects": [
        {"name": "Settings", "tag": "Settings", "components": [{"type": "Settings", "fields": {"OculusVR": True}}]},
        *menu_room.room_objects(),
        headset_rig(),
        {"name": "PointerLine", "scale": [0.006, 0.006, 0.01], "components": [{"type": "MeshRenderer", "fields": {
            "primitive": "Box", "material": "materials/PointerLine.json", "castShadows": False}}]},
        {"name": "OculusMainMenu", "components": [{"type": "OculusMainMenu", "fields": {"_ClickSound": CLICK}}],
         "children": [{"name": "FXSource", "components": [
             {"type": "AudioSource", "fields": {"playOnAwake": False, "spatialBlend": 0}}]}] + menu_panels()}]}


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    write(os.path.join(content, "templates", "VRMenu.json"), vr_menu_template())
    menu_room.write_materials(content, write)
    write(os.path.join(content, "scenes", "Oculus_MainMenu.json"), headset_menu_scene())
    write(os.path.join(content, "materials", "PointerLine.json"),
          {"shader": "Unlit/Color", "properties": {"_Color": [0.95, 0.8, 0.45, 1]}})


if __name__ == "__main__":
    main()
