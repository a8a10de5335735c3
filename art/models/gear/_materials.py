"""Gear is reskinned by swapping its material's texture, so each piece has a material and a texture of its own."""

import json

from kit.files import write_asset


def textured_material(folder, name):
    """Writes the material that shows Character/Texture/`folder`/`name`, and returns its name."""
    material = f"Gear/{folder}/{name}"
    content = {"shader": "Character", "properties": {"_MainTex": f"Character/Texture/{folder}/{name}"}}
    write_asset(f"Materials/{material}.json", (json.dumps(content, indent=4) + "\n").encode())
    return material
