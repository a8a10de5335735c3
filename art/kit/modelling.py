"""The modelling kit: all that a recipe in art/models/ needs, in one import.

Work in the game's axes and metres: x right, y up, z forward. The rider arrives from -z and sees that side.

    from kit.modelling import *

    model = Model("Traps/saw", ground=True)                       # assets/Models/Traps/saw.glb
    post = box((0.3, 2.0, 0.3), WOOD, bevel=0.04).move(x=1.4, y=1.0).snowy()
    frame = model.node("Frame", post.mirrored() + lettering("OUCH", 0.3, RED).move(y=2.2))
    blade = extrude(star(12, 1.1, 0.9), 0.08, SILVER, bevel=0.04) + cylinder(0.3, 0.2, RED).move(y=-0.1).turn(x=90)
    frame.node("Blade", blade.move(y=1.2), at=(0, 1.2, 0), material="Shiny", alone=True)
    model.clip("spin", 0.5, lambda phase: {"Blade": Offset(turn=(0, 0, 360 * phase))})
    model.save()

Bake it with `tools/bake saw`, which prints the triangle count. One recipe may save many models. Code that recipes share
goes in a module whose name starts with an underscore: `from models.traps._parts import bolt`.

Shapes (kit.shapes); a colour comes from kit.palette or rgb("#RRGGBB"):
    centred               box(size, colour, bevel, taper)   ball(radius, colour, sides, bands)
                          blob(radius, colour, seed, rough, detail)   torus(radius, thickness, colour, sides, section)
    standing on y = 0     cylinder(radius, height, colour, sides, bevel, top)   cone(radius, height, colour, sides)
                          dome(radius, colour, sides, bands)   lathe([(radius, y), ...], colour or colours, sides)
    through points        tube(path, radius or radii, colour or colours, sides)   hull(points, colour)
                          loft(rings, colour or colours)
    in the x-y plane      extrude(outline, depth, colour, bevel)   sheet(outline, colour)
                          lettering(text, height, colour, depth)   outlines: oval(...), star(...), [(x, y), ...]

Meshes (kit.mesh) add up with + or join(meshes), and chain:
    place                 .move(x, y, z)  .turn(x, y, z)  .aim(direction)  .scale(s or x, y, z)  .jitter(amount, seed)
                          .warp(function)
    repeat                .mirrored()  .around(count, axis)  .row(count, x, y, z)  .two_sided()
    surface               .paint(colour, where)  .gradient(low, high, axis)  .snowy(steepest)  .smooth(angle)  .flat()
                          .material(name, where)  .without(where)  .map_uv(function)  .bind(bone or function)

Nodes (kit.model) are what the game can find, move and hide; each mesh is a draw call, so keep what never moves in one.
A node's .from_afar(mesh, metres) gives it a cheaper look-alike that the game draws from so far off: use it for what
the track shows by the dozen (scenery, pickups), with the same materials.
Materials are the files of assets/Materials/: "Lit", "Shiny" (metal, ice, gold), "Glow" (unlit).
Clips (kit.posing) are functions from a phase to {node name: Offset}; see keyed, wave, ease and reach.
Textures are drawn with kit.drawing, which model recipes may use too.
"""

from mathutils import Vector

from kit.mesh import Mesh, join, rotation
from kit.model import Model
from kit.palette import *
from kit.posing import Offset, blend, ease, keyed, reach, wave
from kit.shapes import (ball, blob, box, cone, cylinder, dome, extrude, hull, lathe, lettering, loft, oval, sheet, star,
                        torus, tube)
