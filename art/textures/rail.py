"""The grind rail's blued steel and its shading across each face of its tube: dark at the edges and bright along the
middle, with a narrow gleam, so that a four-sided tube reads as a round steel pipe from any side. The colour is in the
picture, so that the material's tint is free to take the scene's light, as the run's lighting dims and tints it."""

import numpy

from kit.drawing import save_pixels
from kit.palette import rgb

WIDTH, HEIGHT = 64, 4
STEEL_BLUE = numpy.array(rgb("#6F82B0")[:3])

across = numpy.linspace(0.0, 1.0, WIDTH)
# A round pipe seen square on: the light falls off toward the sides as the cosine of the angle from the middle.
roundness = numpy.cos((across - 0.5) * numpy.pi * 0.9)
shade = 0.3 + 0.7 * roundness
gleam = numpy.exp(-((across - 0.5) / 0.06) ** 2) * 0.35
light = numpy.clip(shade + gleam, 0.0, 1.4)[None, :, None] * numpy.ones((HEIGHT, WIDTH, 3))
# The gleam runs on toward white where the blue steel would go past full.
colour = light * STEEL_BLUE + numpy.clip(light - 1.0, 0.0, None) * (1.0 - STEEL_BLUE)
save_pixels("Textures/Items/rail", numpy.dstack([numpy.clip(colour, 0, 1), numpy.ones((HEIGHT, WIDTH))]))
