"""The shop's pictures of riders and gear: each a render of the model that the game shows, from a three-quarter view,
lit by the studio light with soft cavities and a navy outline, on a clear background. They are packed into the atlas
GUI3D/Atlas/ShopIcons, one picture "icon_<picture name>" per item of the catalog's rider and gear lists; art/gui's
atlases name the skins.

Scarves come in one model: each skin paints its stripes on it here.
"""

import re
import sys
from pathlib import Path

import bpy
import numpy
from mathutils import Vector

if "bool" not in numpy.__dict__:
    # Blender's glTF importer still asks for the old alias.
    numpy.bool = bool

ART = Path(__file__).resolve().parent.parent
sys.path[:0] = [str(ART), str(ART / "gui")]

from PIL import Image  # noqa: E402

from _atlas_packer import pack  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent.parent
ASSETS = ROOT / "assets"
SIZE = 120  # Pixels of one picture.
RENDER = 240  # Rendered at twice the size, then reduced, for smooth edges.
OUTLINE = (0.08, 0.13, 0.24)

# List, model folder, and how the view turns: (from the right, from below to above), as a direction to the camera.
# The texture, when the game multiplies one into the vertex colours.
LISTS = {
    "characters": ("Models/Characters/{}_head", (0.35, -1.0, 0.2), "Character/Texture/Avatar/{}"),
    "hats": ("Models/Gear/Hat/{}", (0.8, -1.6, 0.9), None),
    "snowboards": ("Models/Gear/Snowboard/{}", (1.0, -0.5, 1.6), "Character/Texture/Snowboard/{}"),
    "scarfs": ("Models/Gear/Scarf/Scarf", (0.3, -0.8, 1.2), None),
    "jetpacks": ("Models/Vehicles/Jetpack/{}", (-0.9, 1.4, 0.5), "Character/Texture/Jetpack/{}"),
    "airmounts": ("Models/Vehicles/Bird/{}", (1.2, -1.0, 0.6), "Character/Texture/Bird/{}"),
    "snowmobiles": ("Models/Vehicles/Snowmobile/{}", (1.3, -1.0, 0.7), "Character/Texture/Snowmobile/{}"),
}

# The stripes of each scarf skin: two colours.
SCARF_STRIPES = {
    "Scarf": ("#FFC531", "#FFF4E0"), "Scarf_Candy": ("#FF6FA8", "#FFFFFF"), "Scarf_Tiger": ("#FF7A1A", "#14213D"),
    "Scarf_Rainbow": ("#E5383B", "#2E7BE0"), "Scarf_Starry": ("#14213D", "#FFC531"),
    "Scarf_Flame": ("#E5383B", "#FFC531"), "Scarf_TP": ("#F4F9FF", "#D9D2C3"),
}

RECORD = re.compile(r"<item\b[^>]*>", re.S)


def attribute(record, name):
    found = re.search(rf'\b{name}="([^"]*)"', record)
    return found.group(1) if found else ""


def catalog_models():
    """(picture name, model path, view, texture or None, scarf skin or None) for each rider and piece of gear."""
    models = []
    for list_name, (folder, view, texture) in LISTS.items():
        text = (ASSETS / "Shop" / "Def" / f"{list_name}.xml").read_text()
        for record in RECORD.findall(text):
            template, picture = attribute(record, "template"), attribute(record, "picture_name")
            if not template or not picture:
                continue
            scarf = picture if list_name == "scarfs" else None
            models.append((picture, folder.format(template), view, texture and texture.format(template), scarf))
    return models


def hex_colour(text):
    value = int(text.lstrip("#"), 16)
    return [((value >> shift) & 255) / 255 for shift in (16, 8, 0)]


def clear_scene():
    for thing in list(bpy.data.objects):
        bpy.data.objects.remove(thing, do_unlink=True)
    for mesh in list(bpy.data.meshes):
        bpy.data.meshes.remove(mesh)


def paint_scarf(meshes, skin):
    """Vertex colours in stripes across the scarf's length."""
    first, second = (hex_colour(colour) for colour in SCARF_STRIPES.get(skin, SCARF_STRIPES["Scarf"]))
    for mesh_object in meshes:
        mesh = mesh_object.data
        if not mesh.color_attributes:
            mesh.color_attributes.new("Col", "FLOAT_COLOR", "POINT")
        colours = mesh.color_attributes[0]
        for index, vertex in enumerate(mesh.vertices):
            world = mesh_object.matrix_world @ vertex.co
            stripe = int((world.x + world.y + world.z) * 9.0) % 2
            colour = first if stripe == 0 else second
            if colours.domain == "POINT":
                colours.data[index].color = (*colour, 1.0)
        if colours.domain == "CORNER":
            for loop in mesh.loops:
                world = mesh_object.matrix_world @ mesh.vertices[loop.vertex_index].co
                stripe = int((world.x + world.y + world.z) * 9.0) % 2
                colours.data[loop.index].color = (*(first if stripe == 0 else second), 1.0)


def corner_colours(mesh):
    """The mesh's colour attribute as one RGBA row per corner, made when it has none."""
    if not mesh.color_attributes:
        mesh.color_attributes.new("Col", "FLOAT_COLOR", "CORNER")
    attribute = mesh.color_attributes[0]
    values = numpy.zeros(len(attribute.data) * 4, dtype=numpy.float32)
    attribute.data.foreach_get("color", values)
    values = values.reshape(-1, 4)
    if attribute.domain == "POINT":
        points = numpy.zeros(len(mesh.loops), dtype=numpy.int32)
        mesh.loops.foreach_get("vertex_index", points)
        values = values[points]
    return values


def multiply_texture(meshes, texture):
    """Bakes the texture into the vertex colours, one sample per corner, as the game's shader multiplies them."""
    picture = numpy.asarray(Image.open(ASSETS / f"{texture}.png").convert("RGB"), dtype=numpy.float32) / 255.0
    # Into linear light, as the colour attribute holds it.
    picture = numpy.where(picture <= 0.04045, picture / 12.92, ((picture + 0.055) / 1.055) ** 2.4)
    height, width = picture.shape[:2]
    for mesh_object in meshes:
        mesh = mesh_object.data
        if not mesh.uv_layers:
            continue
        colours = corner_colours(mesh)
        uvs = numpy.zeros(len(mesh.loops) * 2, dtype=numpy.float32)
        mesh.uv_layers[0].data.foreach_get("uv", uvs)
        uvs = uvs.reshape(-1, 2)
        x = numpy.clip((uvs[:, 0] % 1.0) * width, 0, width - 1).astype(int)
        y = numpy.clip((1.0 - uvs[:, 1] % 1.0) * height, 0, height - 1).astype(int)
        colours[:, :3] *= picture[y, x]
        name = "Baked"
        if name in mesh.color_attributes:
            mesh.color_attributes.remove(mesh.color_attributes[name])
        baked = mesh.color_attributes.new(name, "FLOAT_COLOR", "CORNER")
        baked.data.foreach_set("color", colours.reshape(-1))
        mesh.color_attributes.active_color = baked


def frame(camera, meshes, direction):
    """Aims the camera along the direction and fits the model's outline into the picture, with a small margin."""
    points = [mesh_object.matrix_world @ vertex.co for mesh_object in meshes for vertex in mesh_object.data.vertices]
    centre = sum(points, Vector()) / len(points)
    camera.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    up = camera.rotation_euler.to_matrix() @ Vector((0, 1, 0))
    right = camera.rotation_euler.to_matrix() @ Vector((1, 0, 0))
    across = [(point - centre).dot(right) for point in points]
    along = [(point - centre).dot(up) for point in points]
    middle = centre + right * (max(across) + min(across)) / 2 + up * (max(along) + min(along)) / 2
    extent = max(max(across) - min(across), max(along) - min(along))
    depth = max((point - centre).length for point in points)
    camera.data.ortho_scale = extent * 1.1
    camera.data.clip_end = depth * 4 + 1
    camera.location = middle + direction * (depth * 2 + 0.5)


def set_up_render(scene):
    scene.render.engine = "BLENDER_WORKBENCH"
    shading = scene.display.shading
    shading.light = "STUDIO"
    shading.color_type = "VERTEX"
    shading.show_cavity = True
    shading.cavity_type = "WORLD"
    shading.show_object_outline = True
    shading.object_outline_color = OUTLINE
    scene.render.film_transparent = True
    scene.render.resolution_x = scene.render.resolution_y = RENDER
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_mode = "RGBA"


def render(model, view, texture, scarf, target):
    clear_scene()
    bpy.ops.import_scene.gltf(filepath=str(ASSETS / f"{model}.glb"))
    meshes = [thing for thing in bpy.context.scene.objects if thing.type == "MESH"]
    if not meshes:
        raise SystemExit(f"{model} has no mesh")
    if scarf:
        paint_scarf(meshes, scarf)
    if texture:
        multiply_texture(meshes, texture)
    scene = bpy.context.scene
    set_up_render(scene)
    camera = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
    scene.collection.objects.link(camera)
    scene.camera = camera
    camera.data.type = "ORTHO"
    frame(camera, meshes, Vector(view).normalized())
    scene.render.filepath = str(target)
    bpy.ops.render.render(write_still=True)


def main():
    work = ROOT / "build" / "shop_icons"
    work.mkdir(parents=True, exist_ok=True)
    pictures = []
    for picture, model, view, texture, scarf in catalog_models():
        target = work / f"{picture}.png"
        render(model, view, texture, scarf, target)
        image = Image.open(target).convert("RGBA").resize((SIZE, SIZE), Image.LANCZOS)
        pictures.append(("icon_" + picture, image))
    pack("ShopIcons", pictures, 1024, 1024)


main()
