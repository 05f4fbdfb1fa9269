"""Shared pieces of the prop scripts in this folder, run inside Blender (3.4) headless:

    blender -b --factory-startup --python tools/blender/house_props.py -- [CONTENT_DIR] [NAME ...]

A prop is built from boxes, cylinders, cones and spheres given in the game's coordinates (metres,
+y up, +z forward, x right): its origin is the centre of its footprint on the floor and its front
faces -z, so a prop placed with yaw 0 shows its front to a player standing on its -z side. Each
part takes one material of the shared palette below; the parts of one material join into one
mesh object, so a prop costs one draw call per material it uses and the level's static batches
merge the same material across every prop.

`Prop.save` writes content/models/props/NAME.gltf (+ .bin) and the template
content/templates/props/NAME.json: a static object with box colliders fitting the body (the
navigation mesh goes around them and items lie on them) and the model as its child. Every mesh
material names its shared material file (content/materials/props/NAME.json, written by
`write_materials`, or a level surface's material named in SHARED) in its custom properties, which the game's glTF loader draws instead of the
file's own copy.
"""
import json
import math
import os
import random
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

# Wood grain laid by world position (tools/make_prop_textures.py), tinted by each wood's colour.
GRAIN = "textures/props/WoodGrain.png"
# The palette: name -> Standard shader properties. Colours are linear.
PALETTE = {
    "DarkWood": {"_Color": [0.2, 0.11, 0.06], "_MainTex": GRAIN, "_Tiling": 0.5, "_Glossiness": 0.3, "_Metallic": 0},
    "LightWood": {"_Color": [0.55, 0.37, 0.2], "_MainTex": GRAIN, "_Tiling": 0.5, "_Glossiness": 0.2, "_Metallic": 0},
    "Fabric": {"_Color": [0.32, 0.07, 0.07], "_Glossiness": 0.05, "_Metallic": 0},
    "Linen": {"_Color": [0.62, 0.6, 0.53], "_Glossiness": 0.05, "_Metallic": 0},
    "Metal": {"_Color": [0.3, 0.32, 0.34], "_Glossiness": 0.55, "_Metallic": 0.8},
    "Porcelain": {"_Color": [0.8, 0.8, 0.76], "_Glossiness": 0.8, "_Metallic": 0},
    "Stone": {"_Color": [0.36, 0.36, 0.35], "_Glossiness": 0.1, "_Metallic": 0},
    "Paper": {"_Color": [0.72, 0.66, 0.5], "_Glossiness": 0.05, "_Metallic": 0},
    "Brass": {"_Color": [0.7, 0.5, 0.2], "_Glossiness": 0.6, "_Metallic": 0.8},
    "Slate": {"_Color": [0.05, 0.07, 0.06], "_Glossiness": 0.2, "_Metallic": 0},
    "Foliage": {"_Color": [0.07, 0.13, 0.08], "_Glossiness": 0.05, "_Metallic": 0},
    "Glass": {"_Color": [0.5, 0.55, 0.58], "_Glossiness": 0.95, "_Metallic": 0.9},
    "Glow": {"_Color": [1, 0.8, 0.5], "_EmissionColor": [1.0, 0.55, 0.18], "_Glossiness": 0.8, "_Metallic": 0},
}


# Materials of the level surfaces that props share with them, by content path.
SHARED = {"Bark": "materials/surfaces/Bark.json"}


def content_dir():
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return args[0] if args else "content"


def wanted():
    """The prop names asked for after the content folder; none means every prop."""
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    return set(args[1:])


def write_materials(content):
    folder = os.path.join(content, "materials", "props")
    os.makedirs(folder, exist_ok=True)
    for name, properties in PALETTE.items():
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump({"shader": "Standard", "properties": properties}, f)
            f.write("\n")


def blender(v):
    """The game's (x, y, z) in Blender's space: the glTF export turns Blender's z up into +y and
    Blender's -y into glTF's +z, which the game mirrors into -z; together, y and z swap."""
    return Vector((v[0], v[2], v[1]))


def turn(yaw=0.0, pitch=0.0, roll=0.0):
    """A rotation in Blender's space for turns about the game's y (yaw), x (pitch) and z (roll) axes,
    in degrees, applied roll, then pitch, then yaw. The swap of y and z mirrors space, so every
    angle turns the other way."""
    return (Matrix.Rotation(math.radians(-yaw), 4, "Z") @ Matrix.Rotation(math.radians(-pitch), 4, "X")
            @ Matrix.Rotation(math.radians(-roll), 4, "Y"))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


class Prop:
    """A prop under construction: parts by material, and the colliders of its template."""

    def __init__(self, name):
        self.name = name
        self.meshes = {}
        self.colliders = []

    def _bm(self, material):
        if material not in PALETTE and material not in SHARED:
            raise ValueError(f"{self.name}: no material {material} in the palette")
        if material not in self.meshes:
            bm = bmesh.new()
            bm.loops.layers.uv.new("UVMap")
            self.meshes[material] = bm
        return self.meshes[material]

    def _place(self, bm, geom_verts, centre, rotation, smooth):
        matrix = Matrix.Translation(blender(centre)) @ (rotation or Matrix())
        bmesh.ops.transform(bm, matrix=matrix, verts=geom_verts)
        faces = {f for v in geom_verts for f in v.link_faces}
        for f in faces:
            f.smooth = smooth

    def box(self, material, centre, size, rotation=None, bevel=0.0):
        """A box of `size` (x, y, z) around `centre`; `bevel` rounds its edges by that many metres."""
        bm = self._bm(material)
        made = bmesh.ops.create_cube(bm, size=1.0, calc_uvs=True)["verts"]
        bmesh.ops.scale(bm, vec=blender(size), verts=made)
        self._place(bm, made, centre, rotation, False)
        if bevel > 0:
            edges = list({e for v in made for e in v.link_edges})
            bmesh.ops.bevel(bm, geom=edges, offset=bevel, segments=1, affect="EDGES", profile=0.5,
                            clamp_overlap=True)

    def frame(self, material, width, height, z, depth, bar=0.04, bevel=0.006):
        """Four bars around a picture, a mirror or a window `width` x `height` standing on y = 0,
        their middle at depth `z`."""
        for y in (bar / 2, height - bar / 2):
            self.box(material, (0, y, z), (width, bar, depth), bevel=bevel)
        for x in (-width / 2 + bar / 2, width / 2 - bar / 2):
            self.box(material, (x, height / 2, z), (bar, height - 2 * bar, depth), bevel=bevel)

    def cylinder(self, material, centre, radius, height, segments=12, rotation=None, top_radius=None, caps=True):
        """An upright cylinder (or a cone frustum with `top_radius`) of `height` around `centre`."""
        bm = self._bm(material)
        made = bmesh.ops.create_cone(bm, cap_ends=caps, cap_tris=False, segments=segments, radius1=radius,
                                     radius2=radius if top_radius is None else top_radius, depth=height,
                                     calc_uvs=True)["verts"]
        self._place(bm, made, centre, rotation, True)

    def rod(self, material, start, end, radius, segments=8):
        """A cylinder from point `start` to point `end`."""
        a, b = blender(start), blender(end)
        axis = b - a
        rotation = Vector((0, 0, 1)).rotation_difference(axis.normalized()).to_matrix().to_4x4()
        bm = self._bm(material)
        made = bmesh.ops.create_cone(bm, cap_ends=True, cap_tris=False, segments=segments, radius1=radius,
                                     radius2=radius, depth=axis.length, calc_uvs=True)["verts"]
        bmesh.ops.transform(bm, matrix=Matrix.Translation((a + b) / 2) @ rotation, verts=made)
        for f in {f for v in made for f in v.link_faces}:
            f.smooth = True

    def sphere(self, material, centre, radius, segments=10, rings=6, scale=(1, 1, 1)):
        bm = self._bm(material)
        made = bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=radius,
                                         calc_uvs=True)["verts"]
        bmesh.ops.scale(bm, vec=blender(scale), verts=made)
        self._place(bm, made, centre, None, True)

    def rock(self, material, centre, size, seed, subdivisions=2, roughness=0.18):
        """A lumpy stone: an icosphere of `size` (x, y, z) whose vertices move in and out at random."""
        bm = self._bm(material)
        made = bmesh.ops.create_icosphere(bm, subdivisions=subdivisions, radius=0.5, calc_uvs=True)["verts"]
        rng = random.Random(seed)
        for v in made:
            v.co *= 1 + rng.uniform(-roughness, roughness)
        bmesh.ops.scale(bm, vec=blender(size), verts=made)
        self._place(bm, made, centre, None, False)

    def solid(self, material, points, faces):
        """Raw geometry: `points` in the game's coordinates and `faces` as lists of point indices;
        the faces of one closed solid, any winding (the normals are made to point outwards)."""
        bm = self._bm(material)
        verts = [bm.verts.new(blender(p)) for p in points]
        for f in faces:
            bm.faces.new([verts[i] for i in f])

    def collider(self, centre, size):
        """A box collider of the template, in the prop's space."""
        self.colliders.append((list(centre), list(size)))

    def settle(self):
        """Moves the whole prop up or down so that its lowest point rests on the floor (y = 0), for
        shapes whose lowest point is not known beforehand (a lumpy rock, a lofted hull)."""
        lowest = self.bounds()[0][1]
        for bm in self.meshes.values():
            bmesh.ops.translate(bm, vec=(0, 0, -lowest), verts=bm.verts)

    def bounds(self):
        lo = [math.inf] * 3
        hi = [-math.inf] * 3
        for bm in self.meshes.values():
            for v in bm.verts:
                g = (v.co.x, v.co.z, v.co.y)
                for i in range(3):
                    lo[i], hi[i] = min(lo[i], g[i]), max(hi[i], g[i])
        return lo, hi

    def triangles(self):
        return sum(len(f.verts) - 2 for bm in self.meshes.values() for f in bm.faces)

    def save(self, content):
        """Writes the model and the template; with no collider given, one box fits the whole prop."""
        triangles = self.triangles()
        if not self.colliders:
            lo, hi = self.bounds()
            self.collider([(a + b) / 2 for a, b in zip(lo, hi)], [b - a for a, b in zip(lo, hi)])
        reset()
        root = bpy.data.objects.new(self.name, None)
        bpy.context.scene.collection.objects.link(root)
        root["static"] = 1
        for material, bm in sorted(self.meshes.items()):
            bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
            mesh = bpy.data.meshes.new(self.name + material)
            bm.to_mesh(mesh)
            bm.free()
            mesh.use_auto_smooth = True
            mesh.auto_smooth_angle = math.radians(50)
            mat = bpy.data.materials.get(material) or bpy.data.materials.new(material)
            mat.diffuse_color = PALETTE.get(material, {"_Color": [0.3, 0.25, 0.2]})["_Color"] + [1]
            mat["material"] = SHARED.get(material, f"materials/props/{material}.json")
            mesh.materials.append(mat)
            part = bpy.data.objects.new(self.name + material, mesh)
            part["static"] = 1
            part.parent = root
            bpy.context.scene.collection.objects.link(part)
        models = os.path.join(content, "models", "props")
        templates = os.path.join(content, "templates", "props")
        os.makedirs(models, exist_ok=True)
        os.makedirs(templates, exist_ok=True)
        bpy.ops.export_scene.gltf(filepath=os.path.join(models, self.name + ".gltf"), export_format="GLTF_SEPARATE",
                                  export_extras=True, export_yup=True, export_apply=True, export_materials="EXPORT",
                                  export_texcoords=True, export_normals=True, export_colors=False,
                                  export_cameras=False, export_lights=False, export_animations=False)
        template = {"name": self.name, "static": True,
                    "components": [{"type": "BoxCollider", "fields": {"center": [round(c, 4) for c in centre],
                                                                      "size": [round(s, 4) for s in size]}}
                                   for centre, size in self.colliders],
                    "children": [{"name": "Model", "static": True, "template": f"models/props/{self.name}.gltf"}]}
        with open(os.path.join(templates, self.name + ".json"), "w") as f:
            json.dump(template, f, indent=1)
            f.write("\n")
        print(f"prop {self.name}: {triangles} triangles, {len(self.meshes)} materials")


def build_all(makers):
    """Runs each maker (a function returning a Prop) that the command line asks for, and saves it."""
    content = content_dir()
    write_materials(content)
    names = wanted()
    for maker in makers:
        prop = maker()
        if names and prop.name not in names:
            continue
        prop.save(content)
