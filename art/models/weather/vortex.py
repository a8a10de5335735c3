"""The cloud that turns over a storm or a meteor shower: a flat disc 2 units across, lying level and seen from below,
whose texture draws the spiral. Its template scales it to the size of the sky."""

from kit.modelling import *

disc = sheet(oval(1.0, 1.0, corners=32), WHITE).turn(x=-90).two_sided()
disc = disc.map_uv(lambda point, centre: (0.5 + 0.5 * point.x, 0.5 + 0.5 * point.z))
model = Model("Weather/vortex", material="Weather/Vortex", occlusion=0)
model.node("Cloud", disc)
model.save()
