"""The game's colours, as (red, green, blue, alpha) display values from 0 to 1."""


def rgb(code, alpha=1.0):
    """A colour from "#RRGGBB"."""
    return (*(int(code[start:start + 2], 16) / 255 for start in (1, 3, 5)), alpha)


def mix(first, second, amount):
    amount = min(max(amount, 0.0), 1.0)
    return tuple(a + (b - a) * amount for a, b in zip(first, second))


def darker(colour, amount=0.25):
    """Shadows lean toward navy, never toward grey."""
    return mix(colour, NAVY, amount)


def lighter(colour, amount=0.25):
    return mix(colour, WHITE, amount)


def faded(colour, alpha):
    return (*colour[:3], alpha)


WHITE = rgb("#FFFFFF")
SNOW = rgb("#F4F9FF")
SNOW_SHADE = rgb("#A9C4EA")
ICE = rgb("#6FD3F2")
PINE = rgb("#1F6B5C")
ROCK = rgb("#5B6484")
WOOD = rgb("#9A5B34")
PALE_WOOD = rgb("#E0B07A")
SKY = rgb("#2E7BE0")
HORIZON = rgb("#D9EEFF")
ORANGE = rgb("#FF7A1A")  # The hero's jacket, main buttons.
RED = rgb("#E5383B")  # Whatever kills.
STEEL = rgb("#39414F")
SILVER = rgb("#C3CEDD")
GOLD = rgb("#FFC531")  # Whatever is worth taking.
GREEN = rgb("#38C172")
PURPLE = rgb("#6C3FC5")  # The reaper, portals.
NAVY = rgb("#14213D")
TEAL = rgb("#17B3AE")
PINK = rgb("#FF6FA5")
BONE = rgb("#F6EED8")
BLOOD = rgb("#B3121F")
