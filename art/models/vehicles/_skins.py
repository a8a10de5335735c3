"""Vehicles are reskinned by texture, so their colours live in a sheet of swatches and not in their vertices."""

from dataclasses import replace

from kit.drawing import Canvas
from kit.modelling import WHITE, Mesh, Model
from models.gear._materials import textured_material

COLUMNS, SWATCH = 8, 8


class Vehicle(Model):
    """Saves Models/Vehicles/`kind`/`name`, its material and its texture. Each face must be of one colour."""

    def __init__(self, kind, name):
        super().__init__(f"Vehicles/{kind}/{name}", material=textured_material(kind, name), occlusion=0.5)
        self.texture = f"Character/Texture/{kind}/{name}"

    def save(self):
        places = {}

        def swatched(face):
            if face.material:
                return face
            row, column = divmod(places.setdefault(face.colours[0], len(places)), COLUMNS)
            uv = ((column + 0.5) / COLUMNS, 1 - (row + 0.5) / COLUMNS)
            return replace(face, colours=(WHITE,) * len(face.corners), uvs=(uv,) * len(face.corners))

        for node in self.descendants():
            if node.mesh and node.material == self.material:
                node.mesh = Mesh(node.mesh.points, map(swatched, node.mesh.faces), node.mesh.weights)
        canvas = Canvas(COLUMNS * SWATCH, COLUMNS * SWATCH, WHITE)
        for colour, place in places.items():
            canvas.rect(place % COLUMNS * SWATCH, place // COLUMNS * SWATCH, SWATCH, SWATCH, colour)
        canvas.save(self.texture)
        super().save()
