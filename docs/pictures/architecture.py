#!/usr/bin/env python3
"""Draws docs/pictures/architecture.svg: the layers of the game and its main flows.

    python3 docs/pictures/architecture.py

Plain SVG from the standard library, in the game's own colours. Edit the tables below and run it again.
"""

from pathlib import Path

WIDTH, HEIGHT = 1120, 800

NAVY = "#14213D"
EDGE = "#2C3E66"
SNOW = "#F4F9FF"
HOLLOW = "#A9C4EA"
ICE = "#6FD3F2"
ORANGE = "#FF7A1A"
GOLD = "#FFC531"
GREEN = "#38C172"
PURPLE = "#6C3FC5"
RED = "#E5383B"
STEEL = "#39414F"
ROCK = "#5B6484"

FONT = "Quicksand, 'DejaVu Sans', sans-serif"
TITLE_FONT = "'League Spartan', 'DejaVu Sans', sans-serif"

# The layers from the top down: a name, what it holds (one line each), its colour and its height.
ASSETS = ("assets/", ORANGE, [
    ("scenes", ["Entry → Startup → MainMenu", "MainMenu ⇄ InGame, Credits"]),
    ("templates", ["Items/, Run/, Shop/Gui/,", "Character/, GUI3D/Kit/ ..."]),
    ("tables and texts", ["Shop/Def, Versus, Localization,", "physics, layers, settings"]),
    ("baked by tools/bake", ["models, clips, sounds, music,", "segments, atlases, fonts"]),
])

SUBSYSTEMS = [
    ("the ride", GOLD, [
        ("run/", "game logic, modes, missions"),
        ("track/", "segments, streaming"),
        ("items/", "pickups, traps, weather"),
        ("avatar/", "rider, rivals, reaper"),
        ("character/", "camera, effects, light"),
        ("audio/", "sound tables, music"),
    ]),
    ("the interface", ICE, [
        ("gui3d/", "panels, texts, controls"),
        ("screens/", "menus, HUD, pause"),
        ("shop/", "catalog, shop, offers"),
    ]),
    ("online", GREEN, [
        ("online/", "backend client"),
        ("challenges/", "challenges, races"),
    ]),
]

CORE = ("core/", PURPLE, ["singletons", "pools", "event bus", "save game and sync", "loader", "start-up", "settings"])

ENGINE = ("engine/", HOLLOW, [
    "scene objects, components, templates", "drawing", "physics", "character controller", "animation",
    "particles", "sound", "input", "preferences", "web requests",
])

LIBRARIES = ["SDL2", "OpenGL ES 3", "Bullet", "OpenAL", "libcurl", "OpenSSL", "zlib", "glTF reader", "ImGui"]

# Numbered flows, explained in the legend and in docs/architecture.md.
FLOWS = [
    ("1", ORANGE, "a scene loads: JSON becomes objects, Describe reads the fields"),
    ("2", ICE, "each frame: input, PhysicsTick at 50 Hz, Tick, LateTick, drawing"),
    ("3", PURPLE, "game events on core's bus: missions, HUD and sounds listen"),
    ("4", GREEN, "the save game goes into the stored preferences"),
    ("5", GREEN, "web requests, polled each frame; none without a backend address"),
]


class Svg:
    def __init__(self):
        self.parts = []

    def add(self, text):
        self.parts.append(text)

    def rect(self, x, y, w, h, fill, stroke=EDGE, radius=14, width=2, dash=None):
        dashing = f' stroke-dasharray="{dash}"' if dash else ""
        self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{radius}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{width}"{dashing}/>')

    def text(self, x, y, words, size=14, fill=SNOW, weight="bold", anchor="middle", font=FONT):
        words = words.replace("&", "&amp;").replace("<", "&lt;")
        self.add(f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" font-weight="{weight}" '
                 f'fill="{fill}" text-anchor="{anchor}">{words}</text>')

    def arrow(self, points, colour, dash=None, both=False):
        path = " ".join(f"{x},{y}" for x, y in points)
        dashing = f' stroke-dasharray="{dash}"' if dash else ""
        start = f' marker-start="url(#head-{colour[1:]})"' if both else ""
        self.add(f'<polyline points="{path}" fill="none" stroke="{colour}" stroke-width="3"{dashing}{start} '
                 f'marker-end="url(#head-{colour[1:]})"/>')

    def badge(self, x, y, number, colour):
        self.add(f'<circle cx="{x}" cy="{y}" r="12" fill="{colour}" stroke="{NAVY}" stroke-width="2"/>')
        self.text(x, y + 5, number, size=14, fill=NAVY)

    def markers(self, colours):
        heads = "".join(
            f'<marker id="head-{c[1:]}" viewBox="0 0 10 10" refX="8" refY="5" markerWidth="5" markerHeight="5" '
            f'orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="{c}"/></marker>' for c in colours)
        self.add(f"<defs>{heads}</defs>")

    def write(self, path):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
                f'viewBox="0 0 {WIDTH} {HEIGHT}">')
        path.write_text("\n".join([head, *self.parts, "</svg>", ""]), encoding="utf-8")


def layer_title(svg, x, y, name, colour):
    svg.text(x, y, name, size=20, fill=colour, anchor="start", font=TITLE_FONT)


def draw_assets(svg, top):
    name, colour, groups = ASSETS
    svg.rect(40, top, 860, 120, NAVY, stroke=colour)
    layer_title(svg, 60, top + 30, name, colour)
    width = 200
    for index, (title, lines) in enumerate(groups):
        x = 60 + index * (width + 10)
        svg.rect(x, top + 42, width, 66, STEEL, stroke=ROCK, radius=10)
        svg.text(x + width / 2, top + 62, title, size=14, fill=colour)
        for row, line in enumerate(lines):
            svg.text(x + width / 2, top + 80 + row * 17, line, size=12, weight="normal")
    # The sources of the baked files, beside them.
    svg.rect(930, top + 42, 150, 66, STEEL, stroke=ROCK, radius=10)
    svg.text(1005, top + 68, "art/", size=15, fill=GOLD)
    svg.text(1005, top + 88, "scripts and drawings", size=12, weight="normal")
    svg.arrow([(928, top + 75), (895, top + 75)], GOLD)


def draw_subsystems(svg, top):
    x = 40
    widths = [440, 250, 170]
    for (title, colour, folders), width in zip(SUBSYSTEMS, widths):
        svg.rect(x, top, width, 200, NAVY, stroke=colour)
        layer_title(svg, x + 18, top + 28, title, colour)
        columns = 2 if len(folders) > 3 else 1
        cell = (width - 30 - (columns - 1) * 10) / columns
        for index, (folder, what) in enumerate(folders):
            column, row = index % columns if columns > 1 else 0, index // columns if columns > 1 else index
            cx = x + 15 + column * (cell + 10)
            cy = top + 40 + row * 52
            svg.rect(cx, cy, cell, 44, STEEL, stroke=ROCK, radius=10)
            svg.text(cx + cell / 2, cy + 19, folder, size=14, fill=colour)
            svg.text(cx + cell / 2, cy + 36, what, size=12, weight="normal")
        x += width + 10


def draw_row(svg, top, layer, height, note):
    name, colour, items = layer
    svg.rect(40, top, 880, height, NAVY, stroke=colour)
    layer_title(svg, 60, top + 30, name, colour)
    svg.text(140, top + 30, note, size=13, fill=HOLLOW, weight="normal", anchor="start")
    x, y = 60, top + 44
    for item in items:
        width = 16 + 7.4 * len(item)
        if x + width > 900:
            x, y = 60, y + 36
        svg.rect(x, y, width, 28, STEEL, stroke=ROCK, radius=14)
        svg.text(x + width / 2, y + 19, item, size=13)
        x += width + 8


def draw_libraries(svg, top):
    svg.rect(40, top, 880, 58, "#0B1426", stroke=STEEL, dash="8 6")
    svg.text(60, top + 24, "Debian's libraries: only engine/ sees them, and none appears in a header that the game "
             "includes", size=13, fill=HOLLOW, weight="normal", anchor="start")
    svg.text(60, top + 46, "   ·   ".join(LIBRARIES), size=13, fill=SNOW, anchor="start")


def draw_side(svg):
    """app/, the player's data and the backend, right of the layers."""
    svg.rect(940, 150, 140, 120, NAVY, stroke=RED)
    svg.text(1010, 176, "app/", size=18, fill=RED, font=TITLE_FONT)
    for row, line in enumerate(["main: reads flags,", "starts the engine,", "loads Entry"]):
        svg.text(1010, 200 + row * 18, line, size=12, weight="normal")
    svg.arrow([(1010, 272), (1010, 508), (922, 508)], RED)

    svg.rect(940, 526, 140, 54, NAVY, stroke=GREEN)
    svg.text(1010, 548, "data folder", size=14, fill=GREEN)
    svg.text(1010, 567, "preferences.json", size=12, weight="normal")
    svg.rect(940, 592, 140, 54, NAVY, stroke=GREEN, dash="6 5")
    svg.text(1010, 614, "backend", size=14, fill=GREEN)
    svg.text(1010, 633, "optional, HTTP(S)", size=12, weight="normal")


def draw_flows(svg):
    # 1: scenes and templates load through the engine into objects of the game's classes.
    svg.arrow([(38, 140), (24, 140), (24, 520), (38, 520)], ORANGE)
    svg.badge(24, 330, "1", ORANGE)
    # 2: the frame calls up into every component, past core.
    svg.arrow([(730, 494), (730, 354)], ICE, dash="7 5")
    svg.badge(750, 376, "2", ICE)
    # 3: game events through core's bus.
    svg.arrow([(250, 356), (250, 398)], PURPLE, both=True)
    svg.badge(272, 376, "3", PURPLE)
    # 4: the save game, from core through the engine's preferences to the data folder.
    svg.arrow([(385, 474), (385, 508)], GREEN)
    svg.badge(407, 490, "4", GREEN)
    svg.arrow([(922, 553), (938, 553)], GREEN)
    # 5: the backend client's requests, through the engine's web requests.
    svg.arrow([(835, 354), (835, 494)], GREEN)
    svg.badge(855, 376, "5", GREEN)
    svg.arrow([(922, 606), (938, 606)], GREEN)


def draw_legend(svg, top):
    for index, (number, colour, words) in enumerate(FLOWS):
        column, row = index % 2, index // 2
        x = 60 + column * 540
        y = top + row * 28
        svg.badge(x, y - 5, number, colour)
        svg.text(x + 20, y, words, size=13, fill=NAVY, anchor="start")
    svg.text(600, top + 56, "the subsystems call each other both ways, from .cpp files only", size=13, fill=NAVY,
             anchor="start")


def main():
    svg = Svg()
    svg.markers([ORANGE, ICE, PURPLE, GREEN, GOLD, RED])
    svg.rect(0, 0, WIDTH, HEIGHT, SNOW, stroke=SNOW, radius=0)
    draw_assets(svg, 14)
    draw_subsystems(svg, 150)
    draw_row(svg, 400, CORE, 86, "used by every subsystem above")
    draw_row(svg, 496, ENGINE, 122, "knows nothing of the game: it calls components back")
    draw_libraries(svg, 626)
    draw_side(svg)
    draw_flows(svg)
    draw_legend(svg, 712)
    svg.write(Path(__file__).with_name("architecture.svg"))


if __name__ == "__main__":
    main()
