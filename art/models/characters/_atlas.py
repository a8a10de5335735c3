"""The layout of a rider's texture, and the means to paint it.

The layout is fixed by the game, which reveals blood on each body part by rectangles of a 2048 square.
"""

import math
import random
from dataclasses import replace

from kit.drawing import Canvas
from kit.modelling import WHITE, Mesh, darker, faded, lighter

SIZE = 2048
PIXELS = 512
MARGIN = 10  # Keeps filtering from reaching into the next region.
PLAIN_UV = (0.75, 0.25)  # In the white quarter, for what has vertex colours only.

# Part: (x, y, width, height) from the top left; paired parts list left, then right.
REGIONS = {
    "head": [(0, 0, 1024, 550)],
    "neck": [(0, 550, 1024, 155)],
    "torso": [(1024, 0, 1024, 345)],
    "collar": [(1390, 350, 290, 185)],
    "upper_arm": [(1024, 350, 362, 188), (1687, 350, 361, 188)],
    "forearm": [(1580, 538, 391, 262), (1100, 538, 391, 262)],
    "hand": [(1580, 800, 391, 223), (1100, 800, 391, 223)],
    "hips": [(0, 1024, 610, 361)],
    "thigh": [(305, 1385, 305, 235), (0, 1385, 305, 235)],
    "shin": [(305, 1620, 305, 370), (0, 1620, 305, 370)],
    "boot": [(615, 1030, 410, 500), (612, 1540, 410, 500)],
}
TORSO_SEAM = -105.0  # Degrees from the front: just behind the left arm.
CHEST, BACK = 303, 805  # The x of the middle of each on the torso's panel.


def wrap(mesh, part, side="Left", seam=-180.0):
    """Unrolls a mesh that stands along y onto a part's region, top to top."""
    x, y, width, height = REGIONS[part][side == "Right"]
    low, high = min(point.y for point in mesh.points), max(point.y for point in mesh.points)

    def bearing(point):
        return math.degrees(math.atan2(point.x, point.z))

    def uv(point, centre):
        is_pole = math.hypot(point.x, point.z) < 1e-4
        from_centre = 0.0 if is_pole else (bearing(point) - bearing(centre) + 180) % 360 - 180
        across = min(max(((bearing(centre) - seam) % 360 + from_centre) / 360, 0.0), 1.0)
        down = (high - point.y) / (high - low)
        return ((x + MARGIN + across * (width - 2 * MARGIN)) / SIZE,
                1 - (y + MARGIN + down * (height - 2 * MARGIN)) / SIZE)

    return mesh.map_uv(uv)


def with_plain_uvs(mesh):
    faces = [face if face.uvs else replace(face, uvs=(PLAIN_UV,) * len(face.corners)) for face in mesh.faces]
    return Mesh(mesh.points, faces, mesh.weights)


class Panel:
    """One or more regions, painted alike. It takes the canvas's calls, measured from each region's corner."""

    def __init__(self, canvas, regions):
        self.canvas = canvas
        self.regions = regions

    def __add__(self, other):
        return Panel(self.canvas, self.regions + other.regions)

    def _each(self):
        for region in self.regions:
            with self.canvas.within(*region):
                yield region[2:]

    def __getattr__(self, name):
        def draw(*arguments, **options):
            for _ in self._each():
                getattr(self.canvas, name)(*arguments, **options)
        return draw

    def band(self, top, bottom, colour):
        """A ring around the part, between two shares of its height."""
        for width, height in self._each():
            self.canvas.rect(0, top * height, width, (bottom - top) * height, colour)

    def fill(self, colour):
        self.band(0, 1, colour)

    def quilt(self, rows, colour):
        """Padded rows, light on top and dark at the seam."""
        for width, height in self._each():
            step = height / rows
            for row in range(rows):
                self.canvas.gradient(0, row * step, width, step, lighter(colour, 0.12), darker(colour, 0.06))
                self.canvas.rect(0, (row + 1) * step - 7, width, 7, darker(colour, 0.24))

    def ribs(self, count, colour, share=0.4):
        """Upright stripes."""
        for width, height in self._each():
            for index in range(count):
                self.canvas.rect(width * index / count, 0, width * share / count, height, colour)

    def checks(self, size, colour):
        for width, height in self._each():
            for start in range(0, max(width, height), size * 2):
                self.canvas.rect(start, 0, size, height, faded(colour, 0.45))
                self.canvas.rect(0, start, width, size, faded(colour, 0.45))

    def zigzag(self, y, size, thickness, colour):
        for width, _ in self._each():
            points = [(step * size, y + (size if step % 2 else -size) / 2) for step in range(width // size + 2)]
            self.canvas.line(points, thickness, colour)

    def flecks(self, colour, length, thickness, spacing=90, seed=0):
        """Scattered upright strokes for fur and stubble; dots when the length is 0."""
        dice = random.Random(seed)
        for width, height in self._each():
            for _ in range(width * height // spacing ** 2):
                x, y = dice.uniform(0, width), dice.uniform(0, height)
                self.canvas.line([(x, y), (x + dice.uniform(-0.2, 0.2) * length, y + length)], thickness, colour)


class Atlas:
    """A rider's texture. Each name in REGIONS is an attribute that gives its panel."""

    def __init__(self, background=WHITE):
        self.canvas = Canvas(SIZE, SIZE, background, scale=PIXELS / SIZE)
        for part, regions in REGIONS.items():
            setattr(self, part, Panel(self.canvas, regions))
        self.sleeves = self.upper_arm + self.forearm
        self.trousers = self.hips + self.thigh + self.shin

    def save(self, path):
        self.canvas.save(path)
