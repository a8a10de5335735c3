"""The interface's pictures, packed into four atlases (Common, Hud, Menu, Shop), with GUI3D/globals naming them and
GUI3D/skins naming what each kind of element is drawn with. Sizes are layout pixels of the 1024 x 768 screen: caps
and corners are drawn at 1:1, middles are thin slices that stretch.

Panels are rounded navy with a light edge and a soft shadow; main buttons are fat and orange, confirming ones green.
"""

import math
import re
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops, ImageDraw

from _atlas_packer import pack, png_bytes
from kit.drawing import OVERSAMPLING, Canvas
from kit.files import ROOT, TEXT_FONT, TITLE_FONT, write_asset
from kit.palette import (PALE_WOOD, SKY, PINK, TEAL, rgb, BONE, GOLD, GREEN, ICE, NAVY, ORANGE, PINE, PURPLE, RED, ROCK, SILVER, SNOW, STEEL, WHITE,
                         WOOD, darker, faded, lighter, mix)

EDGE = lighter(NAVY, 0.3)
NAVY_LIGHT = lighter(NAVY, 0.3)
SKY_BLUE = rgb("#2E7BE0")
# The face of a plain button: a slate blue of the panels' navy, clear of them and of the snow, never a dead grey.
SLATE = lighter(mix(NAVY, SKY_BLUE, 0.4), 0.12)
SHADOW = faded(darker(NAVY, 0.5), 0.55)


def image_of(canvas, box=None):
    """The canvas as a picture; `box` (left, top, right, bottom) cuts a part of it."""
    picture = Image.merge("RGBA", [channel.reduce(OVERSAMPLING) for channel in canvas.image.split()])
    return picture.crop(box) if box else picture


# Panels and frames: one drawing, sliced into the nine-slice parts.

def panel_drawing(body, edge):
    canvas = Canvas(120, 120)
    canvas.rect(8, 13, 104, 102, SHADOW, radius=24, blur=5)
    canvas.rect(6, 6, 108, 104, edge, radius=24)
    canvas.rect(9, 9, 102, 98, body, radius=21)
    return image_of(canvas)


def focus_ring_drawing():
    """The ring around the control that the keys or the pad have chosen: a gold outline with a soft glow outside it
    and nothing within, so that the control shows through, sliced as the panels are."""
    canvas = Canvas(120, 120)
    canvas.rect(4, 4, 112, 112, faded(GOLD, 0.45), radius=30, blur=4)
    canvas.rect(8, 8, 104, 104, GOLD, radius=26)
    canvas.rect(13, 13, 94, 94, lighter(GOLD, 0.55), radius=21)
    picture = image_of(canvas)
    hole = Image.new("L", picture.size, 0)
    ImageDraw.Draw(hole).rounded_rectangle((15, 15, 104, 104), radius=18, fill=255)
    picture.putalpha(ImageChops.subtract(picture.getchannel("A"), hole))
    return picture


def frame_parts(prefix, drawing):
    return {
        prefix + "_corner": drawing.crop((0, 0, 40, 40)),
        prefix + "_top": drawing.crop((56, 0, 64, 40)),
        prefix + "_side": drawing.crop((0, 56, 40, 64)),
        prefix + "_center": drawing.crop((56, 56, 64, 64)),
        prefix + "_bottom_corner": drawing.crop((0, 80, 40, 120)),
        prefix + "_bottom": drawing.crop((56, 80, 64, 120)),
    }


def frame_skin(prefix):
    return {"TopCornerSegmentTexName": prefix + "_corner", "TopSegmentTexName": prefix + "_top",
            "SideSegmentTexName": prefix + "_side", "CenterTextureName": prefix + "_center",
            "BottomCornerSegmentTexName": prefix + "_bottom_corner", "BottomSegmentTexName": prefix + "_bottom"}


# Buttons and bars: strips of a start cap and a thin middle; the end mirrors the start.

def button_drawing(face):
    canvas = Canvas(200, 100)
    canvas.rect(4, 12, 192, 84, SHADOW, radius=40, blur=3)
    canvas.rect(4, 8, 192, 84, darker(face, 0.35), radius=40)
    canvas.rect(4, 4, 192, 80, face, radius=40)
    canvas.rect(16, 10, 168, 24, faded(WHITE, 0.28), radius=12)
    return image_of(canvas)


def strip_parts(prefix, drawing, cap):
    width, height = drawing.size
    middle = width // 2
    return {prefix + "_start": drawing.crop((0, 0, cap, height)),
            prefix + "_middle": drawing.crop((middle - 4, 0, middle + 4, height))}


def strip_skin(prefix):
    return {"StartSegmentTexName": prefix + "_start", "TextureName": prefix + "_middle"}


def bar_skin(prefix):
    """A progress bar takes its middle by a name of its own; pictures drawn with the same skin take TextureName."""
    return {**strip_skin(prefix), "MiddleSegmentTexName": prefix + "_middle"}


BAR_CAP = 36  # twice the reach of the bar's rounded end


def bar_drawing(colour, track):
    canvas = Canvas(120, 40)
    if track:
        canvas.rect(2, 4, 116, 34, EDGE, radius=16)
        canvas.rect(5, 7, 110, 28, darker(NAVY, 0.4), radius=13)
    else:
        canvas.rect(5, 7, 110, 28, darker(colour, 0.3), radius=13)
        canvas.rect(5, 7, 110, 24, colour, radius=12)
        canvas.rect(12, 10, 96, 7, faded(WHITE, 0.35), radius=3)
    return image_of(canvas)


# Icons, each on a clear square.

def icon(size, draw):
    canvas = Canvas(size, size)
    draw(canvas, size)
    return image_of(canvas)


def round_button(fill, mark):
    def draw(canvas, size):
        half = size / 2
        canvas.circle(half, half + 3, half - 3, SHADOW, blur=2)
        canvas.circle(half, half + 2, half - 4, darker(fill, 0.35))
        canvas.circle(half, half, half - 4, fill)
        canvas.circle(half, half, half - 8, lighter(fill, 0.08))
        mark(canvas, size)
    return draw


def cross(canvas, size):
    a, b = size * 0.34, size * 0.66
    canvas.line([(a, a), (b, b)], size * 0.11, WHITE)
    canvas.line([(a, b), (b, a)], size * 0.11, WHITE)


def tick(canvas, size):
    canvas.line([(size * 0.3, size * 0.52), (size * 0.44, size * 0.66), (size * 0.71, size * 0.36)], size * 0.12, WHITE)


def reaper_face(canvas, size):
    """Zaruvi as the tutorial's narrator: a purple hood, a dark face with glowing eyes and a grin of teeth."""
    half = size / 2
    canvas.circle(half, half + 4, half - 4, SHADOW, blur=3)
    canvas.polygon([(half, size * 0.04), (size * 0.9, size * 0.62), (size * 0.82, size * 0.96), (size * 0.18, size * 0.96),
                    (size * 0.1, size * 0.62)], darker(PURPLE, 0.25))
    canvas.circle(half, size * 0.56, size * 0.36, PURPLE)
    canvas.ellipse(half, size * 0.6, size * 0.25, size * 0.27, darker(NAVY, 0.4))
    for x in (size * 0.4, size * 0.6):
        canvas.ellipse(x, size * 0.54, size * 0.055, size * 0.04, faded(ICE, 0.6), blur=3)
        canvas.ellipse(x, size * 0.54, size * 0.04, size * 0.028, ICE)
    for k in range(5):
        x = size * (0.4 + 0.05 * k)
        canvas.rect(x - size * 0.018, size * 0.7, size * 0.036, size * 0.05, BONE, radius=size * 0.01)


def phone(tapped):
    """A phone held sideways, as the tutorial shows its gestures: on its screen a rider on a slope under mountains, a
    skully ahead of him; tapped, a finger touches its right half."""
    def draw(canvas, size):
        width, height = size * 0.9, size * 0.52
        x, y = (size - width) / 2, (size - height) / 2
        canvas.rect(x + 2, y + 5, width, height, SHADOW, radius=size * 0.09, blur=3)
        canvas.rect(x, y, width, height, EDGE, radius=size * 0.09)
        canvas.rect(x + 2, y + 2, width - 4, height - 4, darker(NAVY, 0.2), radius=size * 0.08)
        canvas.circle(x + size * 0.045, y + height / 2, size * 0.015, EDGE)
        left, top = x + size * 0.09, y + size * 0.05
        right, bottom = x + width - size * 0.06, y + height - size * 0.05
        canvas.rect(left, top, right - left, bottom - top, SKY, radius=size * 0.02)
        horizon = top + (bottom - top) * 0.55
        canvas.polygon([(left, horizon), (left + (right - left) * 0.3, top + (bottom - top) * 0.2),
                        (left + (right - left) * 0.55, horizon)], lighter(ROCK, 0.35))
        canvas.polygon([(left + (right - left) * 0.4, horizon), (left + (right - left) * 0.7, top + (bottom - top) * 0.12),
                        (right, horizon)], lighter(ROCK, 0.2))
        for peak, rise, spread in ((0.3, 0.2, 0.07), (0.7, 0.12, 0.08)):
            tip_x, tip_y = left + (right - left) * peak, top + (bottom - top) * rise
            foot = tip_y + size * 0.05
            canvas.polygon([(tip_x, tip_y), (tip_x + size * spread, foot), (tip_x - size * spread, foot)], SNOW)
        canvas.rect(left, horizon, right - left, bottom - horizon, SNOW, radius=size * 0.02)
        middle = (left + right) / 2
        canvas.circle(middle + size * 0.14, horizon + (bottom - horizon) * 0.3, size * 0.025, GOLD)
        canvas.ellipse(middle, bottom - size * 0.035, size * 0.06, size * 0.012, faded(NAVY, 0.35))
        canvas.rect(middle - size * 0.03, bottom - size * 0.1, size * 0.06, size * 0.06, ORANGE, radius=size * 0.015)
        canvas.circle(middle, bottom - size * 0.115, size * 0.028, TEAL)
        if tapped:
            finger_x, finger_y = x + width * 0.75, y + height * 0.55
            canvas.circle(finger_x, finger_y, size * 0.13, faded(GOLD, 0.45), blur=4)
            canvas.circle(finger_x, finger_y, size * 0.07, PALE_WOOD)
            canvas.circle(finger_x, finger_y, size * 0.07 - 3, lighter(PALE_WOOD, 0.25))
    return draw


def key_cap(canvas, x, y, width, label, lit):
    """One key of a keyboard seen from above, `label` a letter or "left" or "right" for an arrow; lit, it is held
    down: orange and pressed into its well."""
    travel = 4 if lit else 0
    canvas.rect(x + 1, y + 5, width, width, SHADOW, radius=width * 0.2, blur=2)
    canvas.rect(x, y + 6, width, width - 6, darker(NAVY, 0.35), radius=width * 0.2)
    face = ORANGE if lit else SLATE
    top = y + travel
    canvas.rect(x, top, width, width - 6, darker(face, 0.25), radius=width * 0.2)
    canvas.rect(x + 3, top + 2, width - 6, width - 12, face, radius=width * 0.16)
    canvas.rect(x + 6, top + 4, width - 12, (width - 12) * 0.3, lighter(face, 0.18), radius=width * 0.1)
    middle_x, middle_y = x + width / 2, top + (width - 6) / 2
    if label in ("left", "right"):
        sign = -1 if label == "left" else 1
        tip, back, spread = width * 0.24, width * 0.16, width * 0.2
        canvas.polygon([(middle_x + sign * tip, middle_y), (middle_x - sign * back, middle_y - spread),
                        (middle_x - sign * back, middle_y + spread)], SNOW)
    else:
        canvas.text(middle_x, middle_y, label, width * 0.5, SNOW)


def keys(held, arrows_lit=""):
    """The keys that a lesson asks for, as the desktop has them: the arrows alone (steering), one letter key alone
    (a jump or a brake), or a letter over the arrows (a brake held while steering). `held` is the letter held down,
    lowercase when it is shown up; `arrows_lit` is "left", "right" or empty."""
    def draw(canvas, size):
        letter = held.upper() if held else ""
        pressed = bool(held) and held.isupper()
        if not letter:
            width = size * 0.42
            for k, side in enumerate(("left", "right")):
                key_cap(canvas, size * 0.06 + k * size * 0.46, size * 0.28, width, side, arrows_lit == side)
            return
        if arrows_lit is None:
            width = size * 0.62
            key_cap(canvas, (size - width) / 2, (size - width) / 2, width, letter, pressed)
            return
        width = size * 0.4
        key_cap(canvas, (size - width) / 2, size * 0.04, width, letter, pressed)
        for k, side in enumerate(("left", "right")):
            key_cap(canvas, size * 0.08 + k * size * 0.44, size * 0.52, width, side, arrows_lit == side)
    return draw


def tilde(canvas, size):
    points = [(size * (0.15 + 0.7 * k / 16), size * (0.5 - 0.12 * math.sin(math.pi * 2 * k / 16))) for k in range(17)]
    canvas.line(points, size * 0.1, GOLD)


def adrenaline_bar(canvas, size):
    """The adrenaline gauge, which the tutorial turns to point at the HUD's own."""
    width, height = size * 0.86, size * 0.24
    x, y = (size - width) / 2, (size - height) / 2
    canvas.rect(x, y + 3, width, height, SHADOW, radius=height / 2, blur=2)
    canvas.rect(x, y, width, height, EDGE, radius=height / 2)
    canvas.rect(x + 3, y + 3, width - 6, height - 6, darker(NAVY, 0.2), radius=(height - 6) / 2)
    canvas.rect(x + 5, y + 5, (width - 10) * 0.7, height - 10, ORANGE, radius=(height - 10) / 2)
    canvas.rect(x + 9, y + 7, (width - 18) * 0.7, (height - 10) * 0.3, lighter(ORANGE, 0.35), radius=3)


def arrow_left(canvas, size):
    canvas.line([(size * 0.6, size * 0.3), (size * 0.38, size * 0.5), (size * 0.6, size * 0.7)], size * 0.11, WHITE)


def triangle(canvas, size):
    canvas.polygon([(size * 0.4, size * 0.3), (size * 0.72, size * 0.5), (size * 0.4, size * 0.7)], WHITE)


def bars(canvas, size):
    canvas.rect(size * 0.35, size * 0.3, size * 0.1, size * 0.4, WHITE, radius=size * 0.03)
    canvas.rect(size * 0.55, size * 0.3, size * 0.1, size * 0.4, WHITE, radius=size * 0.03)


def restart(canvas, size):
    points = [(size / 2 + size * 0.17 * math.cos(angle), size / 2 - size * 0.17 * math.sin(angle))
              for angle in [math.radians(a) for a in range(60, 380, 20)]]
    canvas.line(points, size * 0.09, WHITE)
    tip = points[-1]
    canvas.polygon([(tip[0] - size * 0.1, tip[1] - size * 0.02), (tip[0] + size * 0.06, tip[1] - size * 0.1),
                    (tip[0] + size * 0.04, tip[1] + size * 0.08)], WHITE)


def house(canvas, size):
    canvas.polygon([(size * 0.28, size * 0.5), (size * 0.5, size * 0.3), (size * 0.72, size * 0.5)], WHITE)
    canvas.rect(size * 0.34, size * 0.48, size * 0.32, size * 0.22, WHITE, radius=size * 0.02)
    canvas.rect(size * 0.45, size * 0.56, size * 0.1, size * 0.14, darker(ORANGE, 0.2))


def skully(canvas, size):
    half = size / 2
    canvas.circle(half, half + 2, half - 3, faded(darker(GOLD, 0.6), 0.5), blur=1.5)
    canvas.circle(half, half, half - 3, darker(GOLD, 0.3))
    canvas.circle(half, half, half - 7, GOLD)
    canvas.circle(half - size * 0.08, half - size * 0.1, size * 0.09, faded(WHITE, 0.5))
    head, jaw = size * 0.2, size * 0.12
    canvas.circle(half, half - size * 0.03, head, BONE)
    canvas.rect(half - jaw, half + size * 0.08, 2 * jaw, size * 0.13, BONE, radius=size * 0.04)
    canvas.circle(half - size * 0.08, half - size * 0.03, size * 0.06, NAVY)
    canvas.circle(half + size * 0.08, half - size * 0.03, size * 0.06, NAVY)
    canvas.polygon([(half, half + size * 0.03), (half - size * 0.03, half + size * 0.09),
                    (half + size * 0.03, half + size * 0.09)], NAVY)


def bucks(canvas, size):
    canvas.rect(size * 0.08, size * 0.24, size * 0.84, size * 0.56, SHADOW, radius=size * 0.1, blur=1.5)
    canvas.rect(size * 0.08, size * 0.2, size * 0.84, size * 0.56, darker(GREEN, 0.35), radius=size * 0.1)
    canvas.rect(size * 0.13, size * 0.25, size * 0.74, size * 0.46, GREEN, radius=size * 0.07)
    canvas.circle(size * 0.5, size * 0.48, size * 0.15, lighter(GREEN, 0.45))
    canvas.text(size * 0.5, size * 0.49, "B", size * 0.22, darker(GREEN, 0.4), font=TITLE_FONT)


def star_points(cx, cy, outer, inner):
    points = []
    for k in range(10):
        radius = outer if k % 2 == 0 else inner
        angle = math.radians(-90 + 36 * k)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def star(canvas, size):
    half = size / 2
    canvas.polygon(star_points(half, half + 2, half - 3, half * 0.45), faded(darker(GOLD, 0.6), 0.5), blur=1.5)
    canvas.polygon(star_points(half, half, half - 3, half * 0.45), darker(GOLD, 0.3))
    canvas.polygon(star_points(half, half, half - 8, half * 0.36), GOLD)


def star_socket(canvas, size):
    """The place of a star still to earn: a star sunk into the navy with a light rim, not a ghost of the gold one."""
    half = size / 2
    canvas.polygon(star_points(half, half, half - 3, half * 0.45), EDGE)
    canvas.polygon(star_points(half, half + 1, half - 7, half * 0.38), darker(NAVY, 0.35))


def heart(canvas, size):
    r = size * 0.2
    canvas.circle(size * 0.34, size * 0.38, r, RED)
    canvas.circle(size * 0.66, size * 0.38, r, RED)
    canvas.polygon([(size * 0.16, size * 0.44), (size * 0.84, size * 0.44), (size * 0.5, size * 0.84)], RED)
    canvas.circle(size * 0.3, size * 0.32, size * 0.06, faded(WHITE, 0.6))


def revive(canvas, size):
    heart(canvas, size)
    canvas.line([(size * 0.5, size * 0.4), (size * 0.5, size * 0.66)], size * 0.09, WHITE)
    canvas.line([(size * 0.37, size * 0.53), (size * 0.63, size * 0.53)], size * 0.09, WHITE)


def shield(canvas, size):
    outline = [(size * 0.5, size * 0.1), (size * 0.85, size * 0.22), (size * 0.8, size * 0.58),
               (size * 0.5, size * 0.9), (size * 0.2, size * 0.58), (size * 0.15, size * 0.22)]
    canvas.polygon(outline, WHITE)
    inner = [(size * 0.5 + (x - size * 0.5) * 0.78, size * 0.5 + (y - size * 0.5) * 0.78) for x, y in outline]
    canvas.polygon(inner, ICE)


def padlock(canvas, size):
    canvas.line([(size * 0.34, size * 0.48), (size * 0.34, size * 0.32), (size * 0.5, size * 0.18),
                 (size * 0.66, size * 0.32), (size * 0.66, size * 0.48)], size * 0.09, SILVER)
    canvas.rect(size * 0.22, size * 0.44, size * 0.56, size * 0.42, GOLD, radius=size * 0.08)
    canvas.circle(size * 0.5, size * 0.6, size * 0.06, NAVY)
    canvas.rect(size * 0.47, size * 0.62, size * 0.06, size * 0.12, NAVY)


def gear(canvas, size):
    half = size / 2
    for k in range(8):
        angle = math.radians(45 * k)
        dx, dy = math.cos(angle), math.sin(angle)
        canvas.line([(half + dx * size * 0.2, half + dy * size * 0.2), (half + dx * size * 0.36,
                                                                        half + dy * size * 0.36)], size * 0.13, WHITE)
    canvas.circle(half, half, size * 0.26, WHITE)
    canvas.circle(half, half, size * 0.1, NAVY)


def magnet(canvas, size):
    canvas.line([(size * 0.28, size * 0.2), (size * 0.28, size * 0.55), (size * 0.5, size * 0.78),
                 (size * 0.72, size * 0.55), (size * 0.72, size * 0.2)], size * 0.17, RED)
    canvas.rect(size * 0.19, size * 0.14, size * 0.18, size * 0.13, SILVER)
    canvas.rect(size * 0.63, size * 0.14, size * 0.18, size * 0.13, SILVER)


def clock(canvas, size):
    canvas.circle(size / 2, size / 2, size * 0.38, WHITE)
    canvas.circle(size / 2, size / 2, size * 0.31, ICE)
    canvas.line([(size * 0.5, size * 0.5), (size * 0.5, size * 0.3)], size * 0.07, NAVY)
    canvas.line([(size * 0.5, size * 0.5), (size * 0.64, size * 0.58)], size * 0.07, NAVY)


def meteor(canvas, size):
    canvas.line([(size * 0.2, size * 0.2), (size * 0.55, size * 0.55)], size * 0.22, faded(ORANGE, 0.8), blur=2)
    canvas.circle(size * 0.6, size * 0.6, size * 0.22, ROCK)
    canvas.circle(size * 0.55, size * 0.55, size * 0.07, darker(ROCK, 0.3))


def chevrons(canvas, size):
    for top in (0.22, 0.44):
        canvas.line([(size * 0.28, size * (top + 0.24)), (size * 0.5, size * top), (size * 0.72, size * (top + 0.24))],
                    size * 0.12, ORANGE)


def portal(canvas, size):
    canvas.circle(size / 2, size / 2, size * 0.4, PURPLE)
    canvas.circle(size / 2, size / 2, size * 0.28, lighter(PURPLE, 0.5))
    canvas.circle(size / 2, size / 2, size * 0.16, WHITE)


def clover(canvas, size):
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        canvas.circle(size * (0.5 + 0.15 * dx), size * (0.45 + 0.15 * dy), size * 0.17, GREEN)
    canvas.line([(size * 0.5, size * 0.5), (size * 0.62, size * 0.88)], size * 0.07, PINE)


def chest(canvas, size):
    canvas.rect(size * 0.14, size * 0.3, size * 0.72, size * 0.52, WOOD, radius=size * 0.08)
    canvas.rect(size * 0.14, size * 0.44, size * 0.72, size * 0.06, GOLD)
    canvas.rect(size * 0.44, size * 0.4, size * 0.12, size * 0.16, GOLD, radius=size * 0.02)


def flag(canvas, size):
    canvas.line([(size * 0.3, size * 0.15), (size * 0.3, size * 0.85)], size * 0.07, SILVER)
    canvas.polygon([(size * 0.33, size * 0.17), (size * 0.8, size * 0.3), (size * 0.33, size * 0.45)], RED)


def crown(canvas, size):
    canvas.polygon([(size * 0.15, size * 0.72), (size * 0.15, size * 0.3), (size * 0.35, size * 0.5),
                    (size * 0.5, size * 0.22), (size * 0.65, size * 0.5), (size * 0.85, size * 0.3),
                    (size * 0.85, size * 0.72)], GOLD)
    canvas.rect(size * 0.15, size * 0.68, size * 0.7, size * 0.1, darker(GOLD, 0.3))


def drop(canvas, size):
    canvas.polygon([(size * 0.5, size * 0.12), (size * 0.73, size * 0.55), (size * 0.27, size * 0.55)], RED)
    canvas.circle(size * 0.5, size * 0.6, size * 0.24, RED)


def chart(canvas, size):
    for k, height in enumerate((0.3, 0.5, 0.4, 0.65)):
        canvas.rect(size * (0.16 + 0.18 * k), size * (0.82 - height), size * 0.13, size * height, WHITE,
                    radius=size * 0.03)


def sliders(canvas, size):
    for k, knob in enumerate((0.35, 0.65, 0.45)):
        y = size * (0.28 + 0.22 * k)
        canvas.line([(size * 0.2, y), (size * 0.8, y)], size * 0.05, WHITE)
        canvas.circle(size * knob, y, size * 0.08, ORANGE)


def cart(canvas, size):
    """A shopping cart: handle, basket and two wheels."""
    canvas.line([(size * 0.2, size * 0.3), (size * 0.3, size * 0.3), (size * 0.38, size * 0.62),
                 (size * 0.72, size * 0.62)], size * 0.06, WHITE)
    canvas.polygon([(size * 0.32, size * 0.37), (size * 0.8, size * 0.37), (size * 0.73, size * 0.56),
                    (size * 0.37, size * 0.56)], WHITE)
    canvas.circle(size * 0.42, size * 0.73, size * 0.065, WHITE)
    canvas.circle(size * 0.68, size * 0.73, size * 0.065, WHITE)


def grip(canvas, size):
    """Three short grooves across a knob, the mark of a thing to drag."""
    for k in (-1, 0, 1):
        x = size * (0.5 + 0.12 * k)
        canvas.line([(x, size * 0.36), (x, size * 0.64)], size * 0.055, lighter(NAVY, 0.35))


def snowflake(canvas, size, colour=WHITE):
    half = size / 2
    for k in range(3):
        angle = math.radians(60 * k + 90)
        dx, dy = math.cos(angle) * size * 0.34, math.sin(angle) * size * 0.34
        canvas.line([(half - dx, half - dy), (half + dx, half + dy)], size * 0.08, colour)
    canvas.circle(half, half, size * 0.08, colour)


def bolt(canvas, size):
    canvas.polygon([(size * 0.56, size * 0.1), (size * 0.26, size * 0.55), (size * 0.48, size * 0.55),
                    (size * 0.4, size * 0.9), (size * 0.74, size * 0.42), (size * 0.52, size * 0.42)], GOLD)


def spring(canvas, size):
    points = [(size * (0.3 if k % 2 == 0 else 0.7), size * (0.75 - 0.09 * k)) for k in range(7)]
    canvas.line(points, size * 0.08, SILVER)
    canvas.rect(size * 0.22, size * 0.76, size * 0.56, size * 0.1, RED, radius=size * 0.03)


def greyed(draw):
    """The empty slot of a kept item: its shape, dimmed."""
    def faded_draw(canvas, size):
        draw(canvas, size)
        canvas.image.putalpha(canvas.image.getchannel("A").point(lambda a: a * 35 // 100))
    return faded_draw


def badge(fill, mark):
    """A mission's round icon: a coloured disc with a white rim and its picture."""
    def draw(canvas, size):
        half = size / 2
        canvas.circle(half, half + 2, half - 2, SHADOW, blur=1.5)
        canvas.circle(half, half, half - 3, WHITE)
        canvas.circle(half, half, half - 6, fill)
        inset = size * 0.16
        with canvas.within(inset, inset, size - 2 * inset, size - 2 * inset) as inner:
            mark(inner, size - 2 * inset)
    return draw


def dot(canvas, size):
    canvas.circle(size / 2, size / 2, size / 2 - 2, WHITE)


def kick(canvas, size):
    """A boot swung forward, toe raised, with the lines of its swing behind it."""
    turn = math.radians(-28)

    def at(x, y):
        # Turned about the heel's middle, so that the toe rises.
        dx, dy = x - 0.5, y - 0.62
        return (size * (0.5 + dx * math.cos(turn) - dy * math.sin(turn)),
                size * (0.62 + dx * math.sin(turn) + dy * math.cos(turn)))

    canvas.polygon([at(0.36, 0.16), at(0.58, 0.16), at(0.58, 0.5), at(0.78, 0.56), at(0.84, 0.66), at(0.82, 0.74),
                    at(0.36, 0.74)], WHITE)
    canvas.polygon([at(0.34, 0.72), at(0.84, 0.72), at(0.84, 0.8), at(0.34, 0.8)], BONE)
    canvas.polygon([at(0.34, 0.16), at(0.6, 0.16), at(0.6, 0.23), at(0.34, 0.23)], BONE)
    for y, reach in ((0.3, 0.08), (0.44, 0.04), (0.58, 0.08)):
        canvas.line([(size * reach, size * y), (size * 0.24, size * y)], size * 0.06, faded(WHITE, 0.75))


def glow(canvas, size):
    canvas.circle(size / 2, size / 2, size * 0.3, faded(WHITE, 0.8), blur=size * 0.12)


def coins(count):
    def draw(canvas, size):
        for k in range(count):
            x = size * (0.5 + 0.18 * ((k % 3) - 1))
            y = size * (0.72 - 0.14 * (k // 3) - 0.04 * (k % 2))
            canvas.ellipse(x, y, size * 0.17, size * 0.09, darker(GOLD, 0.35))
            canvas.ellipse(x, y - size * 0.02, size * 0.17, size * 0.09, GOLD)
    return draw


def sack(canvas, size):
    canvas.circle(size * 0.5, size * 0.6, size * 0.3, PALE)
    canvas.rect(size * 0.4, size * 0.2, size * 0.2, size * 0.16, PALE, radius=size * 0.04)
    canvas.line([(size * 0.36, size * 0.34), (size * 0.64, size * 0.34)], size * 0.05, WOOD)
    with canvas.within(size * 0.3, size * 0.42, size * 0.4, size * 0.4) as coin:
        skully(coin, size * 0.4)


PALE = lighter(WOOD, 0.45)


def checkbox(checked):
    def draw(canvas, size):
        canvas.rect(4, 6, size - 8, size - 8, SHADOW, radius=12, blur=2)
        canvas.rect(4, 4, size - 8, size - 8, EDGE, radius=12)
        canvas.rect(7, 7, size - 14, size - 14, SNOW, radius=9)
        if checked:
            canvas.line([(size * 0.28, size * 0.52), (size * 0.44, size * 0.68), (size * 0.74, size * 0.32)],
                        size * 0.13, GREEN)
    return draw


def tab(fill):
    canvas = Canvas(160, 64)
    canvas.rect(4, 6, 152, 70, darker(fill, 0.35), radius=18)
    canvas.rect(4, 4, 152, 70, fill, radius=18)
    canvas.rect(14, 10, 132, 14, faded(WHITE, 0.2), radius=7)
    return image_of(canvas)


def pill(fill, width, height):
    canvas = Canvas(width, height)
    canvas.rect(3, 5, width - 6, height - 8, SHADOW, radius=(height - 8) / 2, blur=2)
    canvas.rect(3, 3, width - 6, height - 8, fill, radius=(height - 8) / 2)
    return image_of(canvas)


def card(fill):
    canvas = Canvas(168, 208)
    canvas.rect(6, 10, 156, 192, SHADOW, radius=20, blur=4)
    canvas.rect(4, 4, 160, 192, EDGE, radius=20)
    canvas.rect(7, 7, 154, 186, fill, radius=17)
    return image_of(canvas)


def burst(canvas, size):
    half = size / 2
    canvas.polygon(star_points(half, half, half - 2, half * 0.75)[::1] + [], RED)
    points = []
    for k in range(24):
        radius = (half - 2) if k % 2 == 0 else half * 0.8
        angle = math.radians(15 * k)
        points.append((half + radius * math.cos(angle), half + radius * math.sin(angle)))
    canvas.polygon(points, RED)
    canvas.circle(half, half, half * 0.62, lighter(RED, 0.15))


def difficulty(fill, skulls):
    def draw(canvas, size):
        round_button(fill, lambda c, s: None)(canvas, size)
        for k in range(skulls):
            x = size * (0.5 + 0.17 * (k - (skulls - 1) / 2))
            canvas.circle(x, size * 0.47, size * 0.08, BONE)
            canvas.rect(x - size * 0.05, size * 0.5, size * 0.1, size * 0.07, BONE, radius=size * 0.02)
            canvas.circle(x - size * 0.03, size * 0.47, size * 0.022, NAVY)
            canvas.circle(x + size * 0.03, size * 0.47, size * 0.022, NAVY)
    return draw


def toggle(on):
    canvas = Canvas(96, 52)
    canvas.rect(3, 5, 90, 44, SHADOW, radius=22, blur=2)
    canvas.rect(3, 3, 90, 44, GREEN if on else ROCK, radius=22)
    canvas.circle(70 if on else 26, 25, 17, SNOW)
    return image_of(canvas)


def logo():
    """The game's name in gold on a navy sign, with snow lying on it and a soft shadow."""
    canvas = Canvas(480, 150)
    canvas.rect(18, 40, 444, 92, SHADOW, radius=40, blur=8)
    canvas.rect(14, 30, 452, 90, EDGE, radius=42)
    canvas.rect(20, 36, 440, 78, NAVY, radius=36)
    canvas.text(240, 80, "Vallundo", 86, GOLD, outline=darker(NAVY, 0.4))
    for x, radius in ((70, 30), (118, 16), (330, 22), (410, 26)):
        canvas.ellipse(x, 32, radius, 8, SNOW)
    for x, y, r in ((400, 20, 5), (428, 42, 3), (40, 126, 4), (448, 118, 3)):
        canvas.circle(x, y, r, SNOW)
    return image_of(canvas)


# The shop's own pictures: upgrades, boosts, packs and worlds. Riders and gear are renders of their models, packed by
# art/models/shop_icons.py into the atlas ShopIcons; here they only get their skins.

def skully_glyph(canvas, size):
    with canvas.within(size * 0.22, size * 0.22, size * 0.56, size * 0.56) as inner:
        skully(inner, size * 0.56)


def padlock_glyph(canvas, size):
    with canvas.within(size * 0.2, size * 0.18, size * 0.6, size * 0.6) as inner:
        padlock(inner, size * 0.6)


def multiplier(canvas, size):
    skully_glyph(canvas, size)
    canvas.text(size * 0.72, size * 0.74, "x2", size * 0.3, GOLD, outline=darker(NAVY, 0.4))


def stomp(canvas, size):
    canvas.polygon([(size * 0.5, size * 0.78), (size * 0.3, size * 0.5), (size * 0.42, size * 0.5), (size * 0.42, size * 0.22),
                    (size * 0.58, size * 0.22), (size * 0.58, size * 0.5), (size * 0.7, size * 0.5)], WHITE)
    canvas.rect(size * 0.22, size * 0.8, size * 0.56, size * 0.06, BONE, radius=size * 0.03)


def snowball_glyph(canvas, size):
    """A packed snowball, shaded blue on its lower right, with lumps on its rim and a glint."""
    canvas.circle(size * 0.5, size * 0.54, size * 0.28, SNOW_BLUE)
    canvas.circle(size * 0.47, size * 0.51, size * 0.25, SNOW)
    for x, y, radius in ((0.27, 0.5, 0.06), (0.66, 0.31, 0.05), (0.73, 0.66, 0.055)):
        canvas.circle(size * x, size * y, size * radius, SNOW_BLUE)
        canvas.circle(size * (x - 0.01), size * (y - 0.01), size * (radius - 0.015), SNOW)
    canvas.circle(size * 0.4, size * 0.42, size * 0.06, WHITE)


def jet_glyph(canvas, size):
    for x in (0.36, 0.64):
        canvas.rect(size * (x - 0.09), size * 0.22, size * 0.18, size * 0.4, SILVER, radius=size * 0.08)
        canvas.polygon([(size * (x - 0.07), size * 0.62), (size * (x + 0.07), size * 0.62), (size * x, size * 0.84)], ORANGE)


def sled_glyph(canvas, size):
    canvas.rect(size * 0.22, size * 0.36, size * 0.56, size * 0.22, ORANGE, radius=size * 0.08)
    canvas.line([(size * 0.18, size * 0.7), (size * 0.8, size * 0.7), (size * 0.86, size * 0.62)], size * 0.06, WHITE)


def value_pack(canvas, size):
    canvas.rect(size * 0.2, size * 0.36, size * 0.6, size * 0.44, WOOD, radius=size * 0.06)
    canvas.rect(size * 0.16, size * 0.28, size * 0.68, size * 0.14, lighter(WOOD, 0.2), radius=size * 0.05)
    canvas.rect(size * 0.45, size * 0.28, size * 0.1, size * 0.52, GOLD)
    canvas.circle(size * 0.5, size * 0.24, size * 0.08, GOLD)


def world(sky, ground, draw):
    """A little landscape in a rounded frame."""
    def picture(canvas, size):
        canvas.rect(2, 4, size - 4, size - 4, SHADOW, radius=size * 0.16, blur=2)
        canvas.rect(2, 2, size - 4, size - 6, WHITE, radius=size * 0.16)
        with canvas.within(6, 6, size - 12, size - 14) as inner:
            inner_size = size - 12
            inner.gradient(0, 0, inner_size, inner_size, sky[0], sky[1])
            draw(inner, inner_size)
            inner.rect(0, inner_size * 0.78, inner_size, inner_size * 0.22, ground)
    return picture


def pines(canvas, size):
    canvas.polygon([(0, size * 0.8), (size * 0.3, size * 0.35), (size * 0.62, size * 0.8)], lighter(SNOW_BLUE, 0.2))
    canvas.polygon([(size * 0.4, size * 0.8), (size * 0.72, size * 0.28), (size, size * 0.8)], SNOW_BLUE)
    for x in (0.2, 0.5, 0.8):
        canvas.polygon([(size * (x - 0.09), size * 0.8), (size * x, size * 0.5), (size * (x + 0.09), size * 0.8)], PINE)


def cave(canvas, size):
    canvas.rect(0, 0, size, size, darker(TEAL, 0.55))
    canvas.ellipse(size * 0.5, size * 0.8, size * 0.36, size * 0.42, darker(NAVY, 0.3))
    for x, h in ((0.2, 0.3), (0.78, 0.36), (0.62, 0.22)):
        canvas.polygon([(size * (x - 0.06), size * 0.8), (size * x, size * (0.8 - h)), (size * (x + 0.06), size * 0.8)], ICE)


def cliffs(canvas, size):
    canvas.ellipse(size * 0.3, size * 0.7, size * 0.4, size * 0.12, WHITE)
    canvas.ellipse(size * 0.8, size * 0.74, size * 0.3, size * 0.1, WHITE)
    canvas.polygon([(size * 0.1, size * 0.8), (size * 0.45, size * 0.2), (size * 0.7, size * 0.8)], ROCK)
    canvas.polygon([(size * 0.45, size * 0.2), (size * 0.55, size * 0.38), (size * 0.38, size * 0.33)], SNOW)


SNOW_BLUE = rgb("#A9C4EA")
HORIZON_BLUE = rgb("#D9EEFF")


def web_page(canvas, size):
    """A browser window on a little slope of pines, with a buck tucked in its corner: the reward for a visit."""
    canvas.rect(size * 0.08, size * 0.16, size * 0.8, size * 0.66, SHADOW, radius=size * 0.08, blur=2)
    canvas.rect(size * 0.08, size * 0.12, size * 0.8, size * 0.66, WHITE, radius=size * 0.08)
    canvas.rect(size * 0.08, size * 0.12, size * 0.8, size * 0.14, NAVY_LIGHT, radius=size * 0.08)
    canvas.rect(size * 0.08, size * 0.2, size * 0.8, size * 0.06, NAVY_LIGHT)
    for k, colour in enumerate((RED, GOLD, GREEN)):
        canvas.circle(size * (0.16 + 0.07 * k), size * 0.19, size * 0.025, colour)
    with canvas.within(size * 0.12, size * 0.28, size * 0.72, size * 0.46) as view:
        view.gradient(0, 0, size * 0.72, size * 0.46, SKY_BLUE, HORIZON_BLUE)
        view.polygon([(0, size * 0.46), (size * 0.28, size * 0.14), (size * 0.54, size * 0.46)], SNOW_BLUE)
        view.polygon([(size * 0.3, size * 0.46), (size * 0.52, size * 0.2), (size * 0.72, size * 0.46)], SNOW)
        for x in (0.14, 0.36, 0.58):
            view.polygon([(size * (x - 0.05), size * 0.44), (size * x, size * 0.26), (size * (x + 0.05), size * 0.44)],
                         PINE)
    with canvas.within(size * 0.52, size * 0.54, size * 0.46, size * 0.46) as note:
        bucks(note, size * 0.46)


def social_post(canvas, size):
    """A speech bubble with a heart: the reward for a post."""
    canvas.rect(size * 0.1, size * 0.18, size * 0.8, size * 0.52, SHADOW, radius=size * 0.16, blur=2)
    canvas.polygon([(size * 0.28, size * 0.62), (size * 0.22, size * 0.88), (size * 0.48, size * 0.66)], WHITE)
    canvas.rect(size * 0.1, size * 0.14, size * 0.8, size * 0.52, WHITE, radius=size * 0.16)
    with canvas.within(size * 0.28, size * 0.16, size * 0.44, size * 0.44) as inner:
        heart(inner, size * 0.44)
    with canvas.within(size * 0.56, size * 0.54, size * 0.42, size * 0.42) as note:
        bucks(note, size * 0.42)


def offer_wall(canvas, size):
    """A wooden board of pinned notes, one starred: the partners' offers."""
    canvas.rect(size * 0.08, size * 0.16, size * 0.84, size * 0.68, SHADOW, radius=size * 0.06, blur=2)
    canvas.rect(size * 0.08, size * 0.12, size * 0.84, size * 0.68, darker(WOOD, 0.25), radius=size * 0.06)
    canvas.rect(size * 0.12, size * 0.16, size * 0.76, size * 0.6, WOOD, radius=size * 0.04)
    notes = ((0.16, 0.22, SNOW), (0.52, 0.2, HORIZON_BLUE), (0.2, 0.5, HORIZON_BLUE), (0.54, 0.48, GOLD))
    for x, y, colour in notes:
        canvas.rect(size * x, size * y, size * 0.3, size * 0.24, colour, radius=size * 0.02)
        canvas.circle(size * (x + 0.15), size * (y + 0.02), size * 0.025, RED)
        if colour == GOLD:
            canvas.polygon(star_points(size * (x + 0.15), size * (y + 0.14), size * 0.08, size * 0.035), WHITE)
            continue
        for line in (0.09, 0.15):
            canvas.line([(size * (x + 0.05), size * (y + line)), (size * (x + 0.25), size * (y + line))],
                        size * 0.02, faded(NAVY, 0.45))



SHOP_PICTURES = {
    "Magnet": badge(NAVY_LIGHT, magnet), "Stomp": badge(RED, stomp), "Jetpack": badge(SKY_BLUE, jet_glyph),
    "Snowball": badge(ICE, snowball_glyph), "Snowmobile": badge(ORANGE, sled_glyph), "WArp": badge(PURPLE, portal),
    "Treasure": badge(SKY_BLUE, chest), "Luck": badge(GOLD, clover), "Multiplier": badge(NAVY_LIGHT, multiplier),
    "Shield": badge(SKY_BLUE, shield), "SafetySpring": badge(NAVY_LIGHT, spring), "Clover": badge(PINE, clover),
    "EarlyStart": badge(NAVY_LIGHT, chevrons), "Skip": badge(GREEN, triangle), "ValuePack": badge(GOLD, value_pack),
    "Bucks": badge(GREEN, bucks),
    "Skullies1": coins(2), "Skullies2": coins(3), "Skullies3": coins(4), "Skullies4": coins(6), "Skullies5": sack,
    "WebPage": web_page, "SocialPost": social_post, "OfferWall": offer_wall,
}
WORLD_PICTURES = {
    "FrozenLane": world((SKY_BLUE, HORIZON_BLUE), SNOW, pines),
    "IcyCaves": world((darker(TEAL, 0.5), darker(TEAL, 0.2)), ICE, cave),
    "DangerCliffs": world((SKY_BLUE, HORIZON_BLUE), ROCK, cliffs),
}
CATALOG_LISTS = ("characters", "charactertypes", "hats", "scarfs", "snowboards", "jetpacks", "airmounts",
                 "snowmobiles", "geartypes", "upgrades", "boosts", "bucks", "worlds")


def catalog_pictures():
    """Every (group, name) pair that the catalog names for an icon, normal and HD, in file order."""
    pairs = []
    for list_name in CATALOG_LISTS:
        text = (ROOT / "assets" / "Shop" / "Def" / f"{list_name}.xml").read_text()
        for group, name in re.findall(r'picture_group="([^"]+)" (?:hd_)?picture_name="([^"]+)"', text):
            if (group, name) not in pairs:
                pairs.append((group, name))
    return pairs


# The shop's large icons and the popups' icons stay packed, not volatile. The catalog's large ("HD") pictures are the
# same 120-pixel renders as its small ones in ShopIcons, and a popup's icon is a picture of the hints, the menus or the
# shop that their screens show too. The atlas that holds each stays loaded for those screens, so a loose volatile copy
# would add a texture of the same pixels rather than free one. Either becomes a volatile skin, as the hint pictures
# are, once it is drawn larger than the atlas's copy.
def shop_skins(shop, number):
    """Skins for the catalog's icons; the pictures of ShopIcons are named "icon_" and the picture name."""
    skins = []
    for group, name in catalog_pictures():
        if name in SHOP_PICTURES or name in WORLD_PICTURES:
            picture = "shop_" + name.lower()
            if picture not in shop:
                draw = SHOP_PICTURES.get(name) or WORLD_PICTURES[name]
                shop[picture] = icon(120, draw)
        else:
            picture = "icon_" + name
        skins.append((group, name, number, {"TextureName": picture}))
        number += 1
    # The empty slots of the wardrobe.
    shop["shop_no_hat"] = icon(120, greyed(badge(NAVY_LIGHT, cross)))
    for group, name in (("Hats", "NoHats"), ("HatsHDIcons", "Nohats"), ("Scarfs", "NoScarfs"),
                        ("ScarfsHDIcons", "NoScarf")):
        skins.append((group, name, number, {"TextureName": "shop_no_hat"}))
        number += 1
    return skins, number


# Skins: (group, name, id, pictures). Ids below 148 are those the code names; ours start at 148.

# The loading screens' hint pictures: a mission's badge, drawn large. The card shows one at a time, so each is a
# picture file of its own, loaded while its hint is on screen and unloaded after, not a place in an atlas that stays
# loaded for the whole scene. Only the badges that a hints file names are drawn.
HINT_PICTURES_GROUP = "Hint_Pictures"
HINT_PICTURE_SIZE = 128
FIRST_HINT_SKIN = 920


def hinted_kinds():
    """The mission kinds whose badge a hints file shows, in order of first mention."""
    kinds = []
    for hints in sorted((ROOT / "assets" / "Hints").glob("*/hints.xml")):
        for item in ElementTree.parse(hints).iter("item"):
            name = item.get("picture_name", "")
            if item.get("picture_group") == HINT_PICTURES_GROUP and name.startswith("Icon_") and name[5:] not in kinds:
                kinds.append(name[5:])
    return kinds


def hint_pictures(missions):
    """The pictures by their path below GUI3D/, and their volatile skins."""
    pictures, skins = {}, []
    for number, kind in enumerate(hinted_kinds(), FIRST_HINT_SKIN):
        fill, mark = missions[kind]
        name = "Hints/hint_" + kind.lower()
        pictures[name] = icon(HINT_PICTURE_SIZE, badge(fill, mark))
        skins.append((HINT_PICTURES_GROUP, "Icon_" + kind, number, {"IsVolatile": "True", "TextureName": name}))
    return pictures, skins


def atlases():
    common, skins = {}, []
    common.update(frame_parts("panel", panel_drawing(NAVY, EDGE)))
    common.update(frame_parts("panel_dark", panel_drawing(darker(NAVY, 0.45), NAVY)))
    common.update(frame_parts("panel_light", panel_drawing(lighter(NAVY, 0.18), lighter(NAVY, 0.45))))
    common.update(frame_parts("focus_ring", focus_ring_drawing()))
    skins += [("Objects", "Frame", 5, frame_skin("panel")), ("Objects", "Frame_Dark", 31, frame_skin("panel_dark")),
              ("Objects", "Frame_Type2", 53, frame_skin("panel_light")),
              ("Objects", "Focus_Ring", 914, frame_skin("focus_ring"))]
    for prefix, colour, name, number in (("button_orange", ORANGE, "Button_Type1", 12),
                                         ("button_green", GREEN, "Green_Button", 89),
                                         ("button_navy", SLATE, "Empty_Button", 137),
                                         ("button_red", RED, "LongButton", 142)):
        common.update(strip_parts(prefix, button_drawing(colour), 48))
        skins.append(("Objects", name, number, strip_skin(prefix)))
    # A bar's cap sits centred on the end of its middle: its outer half holds the whole rounded end, its inner half is
    # plain body that matches the middle it covers.
    common.update(strip_parts("bar_track", bar_drawing(None, True), BAR_CAP))
    common.update(strip_parts("bar_fill", bar_drawing(ORANGE, False), BAR_CAP))
    common.update(strip_parts("bar_fill_green", bar_drawing(GREEN, False), BAR_CAP))
    # The gauges' needles are short strips of their own, whose ends meet in the middle.
    common.update(strip_parts("needle", bar_drawing(ORANGE, False), 24))
    skins += [("Objects", "PowerFrame", 112, bar_skin("bar_track")),
              ("Objects", "PowerBar", 111, bar_skin("bar_fill")),
              ("Objects", "VehicleProgressBar", 146, bar_skin("bar_fill_green")),
              ("Objects", "Gauge_Needle", 915, strip_skin("needle"))]
    round_icons = (("close", RED, cross, "Close_Button", 32), ("back", lighter(NAVY, 0.3), arrow_left,
                                                                  "Back_Button", 24),
                   ("play", GREEN, triangle, "Icon_Play", 18), ("pause", lighter(NAVY, 0.3), bars, "PauseButton", 4),
                   ("resume", GREEN, triangle, "Resume_Icon", 141), ("restart", ORANGE, restart, "Restart_Icon", 140),
                   ("to_menu", ORANGE, house, "BackToMenu_Icon", 139),
                   ("settings", lighter(NAVY, 0.3), gear, "Settings_Icon", 143),
                   ("shop_round", ORANGE, cart, "Shop_Round", 892))
    for picture, fill, mark, name, number in round_icons:
        common[picture] = icon(88, round_button(fill, mark))
        skins.append(("Objects", name, number, {"TextureName": picture}))
    plain_icons = (("skully", 64, skully, "Skully_Icon_Small", 28), ("bucks", 64, bucks, "Bucks_Icon", 148),
                   ("star", 64, star, "Star_Icon", 149), ("lock", 64, padlock, "Locked", 113),
                   ("page_dot", 24, dot, "Other_Page", 150), ("glow", 128, glow, "Glow", 134))
    for picture, size, draw, name, number in plain_icons:
        common[picture] = icon(size, draw)
        skins.append(("Objects", name, number, {"TextureName": picture}))
    common["slider_knob"] = icon(56, round_button(SNOW, grip))
    common["checkbox"] = icon(56, checkbox(False))
    common["checkbox_checked"] = icon(56, checkbox(True))
    skins.append(("Objects", "Checbox", 88, {"TextureName": "checkbox", "CheckedTexture": "checkbox_checked"}))
    common["tab"] = tab(lighter(NAVY, 0.3))
    common["tab_active"] = tab(ORANGE)
    skins.append(("Objects", "Tab", 30, {"TextureName": "tab", "TabActiveCenterTexture": "tab_active"}))
    shadow = Canvas(128, 48)
    shadow.ellipse(64, 24, 56, 16, faded(NAVY, 0.6), blur=6)
    common["shadow"] = image_of(shadow)
    skins.append(("Objects", "Shadow", 135, {"TextureName": "shadow"}))

    hud = {}
    hud_icons = (("heart", heart, "Health", 34), ("shield", shield, "Shield_Icon", 36),
                 ("meteor", meteor, "Meteor_Icon", 35), ("slow_motion", clock, "Slow_Motion_Icon", 37),
                 ("magnet", magnet, "Drag_Icon", 46), ("head_start", chevrons, "HeadStart_Icon", 47),
                 ("portal", portal, "Portal_Icon", 48), ("resurrect", revive, "Resurrect_Icon", 49),
                 ("treasure", chest, "Treasure_Icon", 50), ("clover", clover, "LuckyCharm_Icon", 51),
                 ("distance", flag, "Flag", 0), ("hud_skully", skully, "Hud", 2))
    for picture, draw, name, number in hud_icons:
        hud[picture] = icon(72, draw)
        skins.append(("Hud", name, number, {"TextureName": picture}))

    # What the rider keeps, and the empty slot of each; the shield's full picture is the one above.
    kept = (("life", heart, "Life_Icon"), ("shield", shield, None), ("clover_kept", clover, "Clover_Icon"),
            ("spring", spring, "SafetySpring_Icon"))
    number = 151
    for picture, draw, name in kept:
        if name is not None:
            hud[picture] = icon(56, draw)
            skins.append(("Hud", name, number, {"TextureName": picture}))
        hud[picture + "_empty"] = icon(56, greyed(draw))
        skins.append(("Hud", "Empty_" + (name or "Shield_Icon"), number + 1, {"TextureName": picture + "_empty"}))
        number += 2
    for picture, draw, name in (("weather_blizzard", snowflake, "Icon_Blizzard"),
                                ("weather_lightning", bolt, "Icon_Lightning"),
                                ("weather_meteor", meteor, "Icon_Meteor")):
        hud[picture] = icon(72, badge(lighter(NAVY, 0.3), draw))
        skins.append(("Weather_Icons", name, number, {"TextureName": picture}))
        number += 1
    for name, picture in (("Soft_Cash_Icon", "skully"), ("Hard_Cash_Icon", "bucks")):
        skins.append(("Objects", name, number, {"TextureName": picture}))
        number += 1
    missions = {
        "Adrenaline": (NAVY_LIGHT, chevrons), "Air": (ICE, chevrons), "Bird": (ICE, triangle), "Blizzard": (ICE, snowflake),
        "Buck": (NAVY_LIGHT, bucks), "Crush": (RED, cross), "Danger": (NAVY_LIGHT, drop), "Distance": (SKY_BLUE, flag),
        "DoubleJump": (NAVY_LIGHT, chevrons), "Frosty": (ICE, snowflake), "Grind": (ROCK, bars), "Jetpack": (SKY_BLUE, jet_glyph),
        "Jump": (SKY_BLUE, chevrons), "Lightning": (PURPLE, bolt), "Meteor": (NAVY_LIGHT, meteor), "Mob": (PURPLE, crown),
        "Mystery": (PURPLE, chest), "NearMiss": (RED, clock), "Penguin": (NAVY_LIGHT, snowflake),
        "Virezure": (NAVY_LIGHT, skully), "Slalom": (SKY_BLUE, flag), "Smack": (RED, cross), "Snowball": (ICE, snowball_glyph),
        "Snowmobile": (ORANGE, sled_glyph), "Spear": (STEEL, arrow_left), "Speed": (NAVY_LIGHT, chevrons),
        "Treasure": (SKY_BLUE, chest), "Vehicle": (GREEN, chevrons), "Life": (NAVY_LIGHT, heart),
        "Shield": (NAVY_LIGHT, shield), "LuckyBreak": (NAVY_LIGHT, clover), "Resurrect": (NAVY_LIGHT, revive),
        "SafetySpring": (NAVY_LIGHT, spring), "Vault": (NAVY_LIGHT, padlock), "Warp": (PURPLE, portal),
        "Skip": (GREEN, triangle), "Highscore": (NAVY_LIGHT, star), "Fruit": (PINK, clover), "Chicken": (GOLD, drop),
        "Cake": (PINK, star), "Shop": (NAVY_LIGHT, bucks), "FieldKick": (SKY_BLUE, kick), "Sun": (GOLD, glow),
    }
    for kind, (fill, mark) in missions.items():
        picture = "mission_" + kind.lower()
        hud[picture] = icon(80, badge(fill, mark))
        skins.append(("Mission_Icons", "Icon_" + kind, number, {"TextureName": picture}))
        number += 1
    loose, hint_skins = hint_pictures(missions)
    for vehicle in ("Jetpack", "Snowball", "Snowmobile", "Bird"):
        skins.append(("Vehicle_Icons", "Icon_" + vehicle, number, {"TextureName": "mission_" + vehicle.lower()}))
        number += 1
    for level, fill in (("Easy", GREEN), ("Normal", ICE), ("Hard", ORANGE), ("Nightmare", RED)):
        hud["mission_back_" + level.lower()] = pill(fill, 96, 96)
        skins.append(("Mission_Icons", "Background_" + level, number, {"TextureName": "mission_back_" + level.lower()}))
        number += 1
    # The bomb jetpack's HUD icon, and the level-up screens' difficulties, locked and open.
    skins.append(("Vehicle_Icons", "Icon_Bomb", 261, {"TextureName": "mission_danger"}))
    number = 262
    for level in ("Easy", "Normal", "Hard", "Nightmare"):
        skins.append(("Objects", level + "_Mode_Enabled", number, {"TextureName": level.lower()}))
        skins.append(("Objects", level + "_Mode_Disabled", number + 1, {"TextureName": "lock"}))
        number += 2

    menu = {}
    for picture, fill, skulls, name, number in (("easy", GREEN, 1, "Easy_Button", 54),
                                                ("normal", ICE, 2, "Normal_Button", 55),
                                                ("hard", ORANGE, 3, "Hard_Button", 56),
                                                ("nightmare", RED, 4, "Nightmare_Button", 57)):
        menu[picture] = icon(112, difficulty(fill, skulls))
        skins.append(("Difficulties", name, number, {"TextureName": picture, "DisabledTexture": "difficulty_locked"}))
    menu["difficulty_locked"] = icon(112, round_button(ROCK, padlock_glyph))
    menu["play_big"] = icon(176, round_button(GREEN, triangle))
    menu["crown"] = icon(72, crown)
    menu["stats"] = icon(88, round_button(lighter(NAVY, 0.3), chart))
    menu["gore"] = icon(72, drop)
    menu["prefs"] = icon(88, round_button(lighter(NAVY, 0.3), sliders))
    menu["logo"] = logo()
    menu["toggle_on"] = toggle(True)
    menu["toggle_off"] = toggle(False)
    skins += [("MainMenu_Icons", "Play_Button", 58, {"TextureName": "play_big"}),
              ("MainMenu_Icons", "Splash_Logo", 15, {"TextureName": "logo"}),
              ("MainMenu_Icons", "Crown", 1, {"TextureName": "crown"}),
              ("MainMenu_Icons", "Stats_Icon", 91, {"TextureName": "stats"}),
              ("Settings", "Gore_Icon", 85, {"TextureName": "gore"}),
              ("Settings", "Prefs_Icon", 138, {"TextureName": "prefs"}),
              ("Settings", "Frame_On", 124, {"TextureName": "toggle_on"}),
              ("Settings", "Frame_Off", 125, {"TextureName": "toggle_off"})]

    shop = {"card": card(lighter(NAVY, 0.12)), "cost_pill": pill(GREEN, 144, 52),
            "title_pill": pill(darker(NAVY, 0.3), 200, 48), "meter_on": pill(ORANGE, 28, 36),
            "meter_off": pill(darker(NAVY, 0.3), 28, 36), "offer_burst": icon(112, burst),
            "skullies_sack": icon(96, sack)}
    skins += [("Shop", "Shop_Item_Upg_Bg", 25, {"TextureName": "card"}),
              ("Shop", "Shop_Item_Upg_Cost_Bg", 26, {"TextureName": "cost_pill"}),
              ("Shop", "Item_Title_Bg", 29, {"TextureName": "title_pill"}),
              ("Shop", "Upgrade_Meter", 38, {"TextureName": "meter_off", "CheckedTexture": "meter_on"}),
              ("Shop", "Daily_Offer", 126, {"TextureName": "offer_burst"}),
              ("Shop", "Skullies_Icon_100", 45, {"TextureName": "skullies_sack"})]
    for count in range(1, 7):
        shop[f"skullies_{count}"] = icon(96, coins(count))
        skins.append(("Shop", f"Skullies_Icon_{count}", 38 + count, {"TextureName": f"skullies_{count}"}))
    skins.append(("Shop", "Upgrade_Meter_On", 400, {"TextureName": "meter_on"}))
    common["page_dot_current"] = icon(24, lambda canvas, size: canvas.circle(size / 2, size / 2, size / 2 - 2, GOLD))
    skins.append(("Objects", "Current_Page", 401, {"TextureName": "page_dot_current"}))
    catalog, _ = shop_skins(shop, 402)
    skins += catalog
    # The icons of the hints after a run and of the menu's offers, on pictures drawn above.
    skins += [("Objects", "BonusCap_Icon", 880, {"TextureName": "mission_adrenaline"}),
              ("Objects", "Tagged_Mission", 881, {"TextureName": "mission_shop"}),
              ("MainMenu_Icons", "Shop", 882, {"TextureName": "skullies_sack"}),
              ("Hints", "Icon_Speed", 883, {"TextureName": "mission_speed"}),
              ("InGameMenu", "Difficulty", 884, {"TextureName": "normal"})]
    # The hints that offer a shop item show the item's own picture under the name that the hint asks for.
    skins += [("ShopHDIcons", "SkullyUpgrade", 893, {"TextureName": "shop_multiplier"}),
              ("ShopHDIcons", "HeadStart", 894, {"TextureName": "shop_earlystart"}),
              ("WorldsHDIcons", "Tunnels", 895, {"TextureName": "shop_icycaves"})]
    # The stage browser's difficulty marks and the menu's race icon.
    skins += [("Difficulties", "Easy", 900, {"TextureName": "easy"}),
              ("Difficulties", "Normal", 901, {"TextureName": "normal"}),
              ("Difficulties", "Hard", 902, {"TextureName": "hard"}),
              ("MainMenu_Icons", "Versus", 903, {"TextureName": "mission_slalom"})]
    # A mission ticked off after a run, and the level bar's stars still to earn.
    common["check"] = icon(64, round_button(GREEN, tick))
    common["star_empty"] = icon(64, star_socket)
    skins += [("Objects", "Check_Mark", 885, {"TextureName": "check"}),
              ("Objects", "Star_Empty", 886, {"TextureName": "star_empty"})]
    # The tutorial narrator's pictures.
    hud["tutorial_reaper"] = icon(128, reaper_face)
    hud["tutorial_phone"] = icon(128, phone(False))
    hud["tutorial_phone_tap"] = icon(128, phone(True))
    hud["tutorial_tilde"] = icon(48, tilde)
    hud["tutorial_adrenaline"] = icon(128, adrenaline_bar)
    # On the desktop the narrator shows the keys instead of the phone.
    desktop_keys = (("keys_steer", 904, keys("")), ("keys_steer_left", 905, keys("", "left")),
                    ("keys_steer_right", 906, keys("", "right")), ("key_x", 907, keys("x", None)),
                    ("key_x_down", 908, keys("X", None)), ("key_z", 909, keys("z", None)),
                    ("key_z_down", 910, keys("Z", None)), ("keys_carve", 911, keys("Z")),
                    ("keys_carve_left", 912, keys("Z", "left")), ("keys_carve_right", 913, keys("Z", "right")))
    for name, number, drawing in desktop_keys:
        hud["tutorial_" + name] = icon(128, drawing)
        skins.append(("Tutorial", "Tutorial_" + "".join(part.title() for part in name.split("_")), number,
                      {"TextureName": "tutorial_" + name}))
    skins += [("Tutorial", "Tutorial_Reaper", 887, {"TextureName": "tutorial_reaper"}),
              ("Tutorial", "Tutorial_Phone", 888, {"TextureName": "tutorial_phone"}),
              ("Tutorial", "Tutorial_Phone_Tap", 889, {"TextureName": "tutorial_phone_tap"}),
              ("Tutorial", "Tutorial_Tilde", 890, {"TextureName": "tutorial_tilde"}),
              ("Tutorial", "Tutorial_Adrenaline", 891, {"TextureName": "tutorial_adrenaline"})]
    skins += hint_skins
    sets = {"Common": (common, 1024), "Hud": (hud, 1024), "Menu": (menu, 512), "Shop": (shop, 1024)}
    return sets, skins, loose


def skins_text(skins):
    """The skins file: groups in order of first appearance; "key = "value";" lines."""
    text, groups = [], []
    for group, *_ in skins:
        if group not in groups:
            groups.append(group)
    for group in groups:
        text += [group, "{"]
        for skin_group, name, number, pictures in skins:
            if skin_group != group:
                continue
            text += [f"\t{name} Picture = {number}", "\t{"]
            text += [f'\t\t{key} = "{value}";' for key, value in pictures.items()]
            text.append("\t}")
        text += ["}", ""]
    return "\n".join(text) + "\n"


if __name__ == "__main__":
    sets, skins, loose = atlases()
    for name, (pictures, size) in sets.items():
        pack(name, list(pictures.items()), size, size)
    for name, picture in loose.items():
        write_asset(f"GUI3D/{name}.png", png_bytes(picture))
    # ShopIcons is packed with the renders of the models.
    write_asset("GUI3D/globals.txt", ("".join(name + ";" for name in [*sets, "ShopIcons"]) + "\n").encode())
    write_asset("GUI3D/skins.txt", skins_text(skins).encode())
