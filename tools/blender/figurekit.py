"""Shared pieces of the figure scripts in this folder (the ghost, the walking enemy), run inside
Blender (3.4) headless:

    blender -b --factory-startup --python tools/blender/figures.py -- [CONTENT_DIR] [NAME ...]

A figure is modelled in the game's coordinates (metres, +y up, +z forward, x right), standing on
y = 0 and facing +z, which is where the game's objects look. Its body is one mesh: limbs and trunk
grown by Blender's skin modifier along a graph of joints with a radius at each, rounded by a
subdivision pass and then shaped by code (hollows, ribs, a gaping mouth); clothes and hair are
lofted tubes and strands. Every face takes a colour cell of the figure's palette picture (one
texture, so the whole body is one material and one draw call); the eyes are a mesh of their own
with a material that catches the light.

The armature's bones are named as the game looks for them ("head", "hips", ...). Weights are
painted by code: each part of the body names the bones that may move it, and a vertex follows the
nearest of those bones, blended over the two or three nearest. Clips are keyed as turns about the
figure's own axes (see `Pose`), one action each, and exported as the glTF file's animations, with
the loop flag in each animation's extras.

For the author: FIGURE_PARTS=1 prints each part's triangles; FIGURE_BLEND=FILE.blend also saves
the rigged, animated figure as a Blender file to look at (each clip is an NLA track of its name).
"""
import math
import os
import random
import sys

import bmesh
import bpy
from mathutils import Matrix, Quaternion, Vector

FPS = 30


def args():
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def content_dir():
    a = args()
    return a[0] if a else "content"


def wanted():
    return set(args()[1:])


def bl(v):
    """The game's (x, y, z) in Blender's space (see propkit.blender): y and z swap."""
    return Vector((v[0], v[2], v[1]))


def game(v):
    return Vector((v[0], v[2], v[1]))


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS


def smoothstep(a, b, x):
    t = max(0.0, min(1.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


def gauss(d, width):
    return math.exp(-(d * d) / (2 * width * width))


# ---------------------------------------------------------------------------------------------
# Geometry


class Part:
    """A piece of the body mesh under construction: its vertices, faces, palette cell per face and
    the bones that may move it."""

    def __init__(self, name, cell, bones):
        self.name, self.cell, self.bones = name, cell, bones


def skin_mesh(name, joints, edges, subdivisions=1, smooth=True, keep=1.0):
    """A mesh grown by the skin modifier: `joints` is {key: ((x, y, z), (rx, rz))} in the game's
    space, `edges` pairs of keys; the first joint is the root. Rounded by `subdivisions` and then
    thinned to the share `keep` of its faces where they are flattest. Returns a bmesh of it."""
    keys = list(joints)
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([bl(joints[k][0]) for k in keys], [(keys.index(a), keys.index(b)) for a, b in edges], [])
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    skin = obj.modifiers.new("Skin", "SKIN")
    skin.use_smooth_shade = smooth
    skin.branch_smoothing = 0.6
    for i, k in enumerate(keys):
        rx, rz = joints[k][1]
        mesh.skin_vertices[0].data[i].radius = (rx, rz)
        mesh.skin_vertices[0].data[i].use_root = i == 0
    sub = obj.modifiers.new("Round", "SUBSURF")
    sub.levels = subdivisions
    sub.render_levels = subdivisions
    if keep < 1:
        thin = obj.modifiers.new("Thin", "DECIMATE")
        thin.ratio = keep
    depsgraph = bpy.context.evaluated_depsgraph_get()
    evaluated = obj.evaluated_get(depsgraph)
    bm = bmesh.new()
    bm.from_mesh(evaluated.to_mesh())
    evaluated.to_mesh_clear()
    bpy.data.objects.remove(obj)
    bpy.data.meshes.remove(mesh)
    return bm


def loft(rings, closed=True, cap_bottom=False):
    """A tube through `rings` (each a list of points in the game's space, the same count each):
    returns a bmesh with quads between consecutive rings."""
    bm = bmesh.new()
    rows = [[bm.verts.new(bl(p)) for p in ring] for ring in rings]
    n = len(rings[0])
    for a, b in zip(rows, rows[1:]):
        for i in range(n if closed else n - 1):
            j = (i + 1) % n
            bm.faces.new((a[i], a[j], b[j], b[i]))
    if cap_bottom:
        bm.faces.new(list(reversed(rows[-1])))
    return bm


def ring(centre, rx, rz, count, phase=0.0, wobble=None):
    """Points round an ellipse about the vertical through `centre` (game space), from +z going
    towards +x; `wobble(i)` scales each point's radius."""
    out = []
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        s = wobble(i) if wobble else 1.0
        out.append((centre[0] + rx * s * math.sin(a), centre[1], centre[2] + rz * s * math.cos(a)))
    return out


def strand(points, width, thickness, facing):
    """A flat strand of hair or rag along `points` (game space): a thin diamond in section, so it
    shows from both sides, `width` wide across `facing` (a game-space direction), tapering to
    nothing at its end."""
    bm = bmesh.new()
    rows = []
    count = len(points)
    for k, p in enumerate(points):
        p = Vector(p)
        ahead = Vector(points[min(k + 1, count - 1)]) - Vector(points[max(k - 1, 0)])
        across = ahead.cross(Vector(facing)).normalized()
        depth = across.cross(ahead).normalized()
        taper = 1 - 0.85 * (k / (count - 1)) ** 1.5
        w, t = width * taper / 2, thickness * taper / 2
        rows.append([bm.verts.new(bl(p + across * w)), bm.verts.new(bl(p + depth * t)),
                     bm.verts.new(bl(p - across * w)), bm.verts.new(bl(p - depth * t))])
    for a, b in zip(rows, rows[1:]):
        for i in range(4):
            j = (i + 1) % 4
            bm.faces.new((a[i], a[j], b[j], b[i]))
    return bm


class Body:
    """The figure's mesh: parts joined into one bmesh, each face remembering its palette cell and
    each vertex the bones that may weigh it."""

    def __init__(self, name, cells):
        self.name = name
        self.cells = cells  # palette: list of (r, g, b) in 0..1, one cell each
        self.bm = bmesh.new()
        self.face_cell = self.bm.faces.layers.int.new("cell")
        self.vert_part = self.bm.verts.layers.int.new("part")
        self.vert_shade = self.bm.verts.layers.float.new("shade")
        self.parts = []

    def add(self, bm, cell, bones, smooth=True):
        """Adds a part (a bmesh, which this frees); returns the part's index."""
        index = len(self.parts)
        self.parts.append(bones)
        if os.environ.get("FIGURE_PARTS"):
            print("part", index, bones[0], sum(len(f.verts) - 2 for f in bm.faces), "triangles")
        cell_layer = bm.faces.layers.int.get("cell") or bm.faces.layers.int.new("cell")
        part_layer = bm.verts.layers.int.get("part") or bm.verts.layers.int.new("part")
        if not bm.verts.layers.float.get("shade"):
            bm.verts.layers.float.new("shade")
        for f in bm.faces:
            if f[cell_layer] == 0:
                f[cell_layer] = cell + 1
            f.smooth = smooth
        for v in bm.verts:
            v[part_layer] = index
        mesh = bpy.data.meshes.new("tmp")
        bm.to_mesh(mesh)
        bm.free()
        self.bm.from_mesh(mesh)
        bpy.data.meshes.remove(mesh)
        return index

    def triangles(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)


def refine(bm, where, cuts=1):
    """Cuts the faces whose centre (game space) passes `where` into finer ones, so that the
    palette cells painted there (a mouth, the sockets) follow their shapes more closely."""
    faces = [f for f in bm.faces if where(game(f.calc_center_median()))]
    bm.edges.index_update()
    edges = sorted({e for f in faces for e in f.edges}, key=lambda e: e.index)
    bmesh.ops.subdivide_edges(bm, edges=edges, cuts=cuts, use_grid_fill=True)
    bmesh.ops.triangulate(bm, faces=[f for f in bm.faces if len(f.verts) > 4])


def paint_cell(bm, cell, where):
    """Gives the faces of a part's bmesh whose centre (game space) passes `where` the palette
    cell `cell`."""
    layer = bm.faces.layers.int.get("cell") or bm.faces.layers.int.new("cell")
    for f in bm.faces:
        if where(game(f.calc_center_median())):
            f[layer] = cell + 1


CELL = 16  # pixels a palette cell is wide


def shade_layer(bm):
    """The vertices' shade (0 lit .. 1 in the dark of a hollow), for the palette's ramps."""
    return bm.verts.layers.float.get("shade") or bm.verts.layers.float.new("shade")


def palette_png(path, cells, cell_size=CELL):
    """The palette picture: a row of square cells (sRGB bytes of the linear colours, as the
    content's pictures are). A cell given as two colours is a ramp from the first (left) to the
    second: faces of that cell take their colour along it from their vertices' shade, so that a
    socket or a mouth darkens smoothly across the faces instead of in blocks."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from pictures import png  # noqa: E402

    def srgb(c):
        return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055

    def pixel(x, y):
        cell = cells[min(x // cell_size, len(cells) - 1)]
        if isinstance(cell[0], (tuple, list)):
            t = (x % cell_size) / (cell_size - 1)
            cell = [a + (b - a) * t for a, b in zip(*cell)]
        r, g, b = cell
        return (srgb(r), srgb(g), srgb(b), 1)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png(cell_size * len(cells), cell_size, pixel))


def eyes(rig, name, centres, radius, mat):
    """A mesh object of small eyeballs at `centres` (game space), moved by the head alone."""
    bm = bmesh.new()
    for centre in centres:
        made = bmesh.ops.create_uvsphere(bm, u_segments=8, v_segments=6, radius=radius)["verts"]
        bmesh.ops.translate(bm, vec=bl(centre), verts=made)
    body = Body(name, [])
    body.add(bm, 0, ["head"])
    triangles = body.triangles()
    obj, parts = mesh_object(name, body.bm, mat)
    weigh(obj, parts, rig, body)
    return triangles


# ---------------------------------------------------------------------------------------------
# Armature and weights


def armature(name, bones):
    """An armature object from `bones`: [(name, head, tail, parent)] in the game's space."""
    data = bpy.data.armatures.new(name + "Rig")
    obj = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(obj)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, head, tail, parent in bones:
        eb = data.edit_bones.new(bone)
        eb.head, eb.tail = bl(head), bl(tail)
        # Rolled so that every bone's x axis lies as near the figure's own right as it can.
        eb.align_roll(Vector((0, 0, 1)) if abs(eb.vector.normalized().z) < 0.9 else Vector((0, -1, 0)))
        if parent:
            eb.parent = data.edit_bones[parent]
            eb.use_connect = (eb.parent.tail - eb.head).length < 1e-4
    bpy.ops.object.mode_set(mode="OBJECT")
    return obj


def segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-12)))
    return (a + ab * t - p).length


def weigh(mesh_obj, parts, rig, body, custom=None):
    """Vertex groups for every bone; each vertex weighed by the nearest bones its part allows
    (inverse fourth power of the distance to the bone's segment, the best three kept). `custom`
    may override: custom(part_index, game_point) -> {bone: weight} or None."""
    bones = {b.name: (b.head_local.copy(), b.tail_local.copy()) for b in rig.data.bones}
    groups = {name: mesh_obj.vertex_groups.new(name=name) for name in bones}
    for v in mesh_obj.data.vertices:
        part = parts[v.index]
        weights = custom(part, game(v.co)) if custom else None
        if not weights:
            scored = sorted((segment_distance(v.co, *bones[b]), b) for b in body.parts[part])
            scored = scored[:3]
            raw = [(1 / (d ** 4 + 1e-7), b) for d, b in scored]
            total = sum(w for w, _ in raw)
            weights = {b: w / total for w, b in raw if w / total > 0.02}
        total = sum(weights.values())
        for b, w in weights.items():
            groups[b].add([v.index], w / total, "REPLACE")
    mod = mesh_obj.modifiers.new("Rig", "ARMATURE")
    mod.object = rig
    mesh_obj.parent = rig


# ---------------------------------------------------------------------------------------------
# Clips

# Axes of the figure, in Blender's space: PITCH turns about the figure's right (a hanging limb
# swings forward, an upright one leans back), YAW about up (forward turns to the figure's left),
# ROLL about forward (an upright bone tilts to the figure's right, a hanging one to its left).
PITCH, YAW, ROLL = Vector((1, 0, 0)), Vector((0, 0, 1)), Vector((0, 1, 0))


def sides(fn):
    """fn(side, sign) -> {bone: turns}, for "L" (sign -1) and "R" (sign 1), merged: a pose of both
    sides of the figure."""
    out = {}
    for side, sign in (("L", -1), ("R", 1)):
        out.update(fn(side, sign))
    return out


def turn(*turns):
    """A rotation from (axis, degrees) pairs applied in order, in the figure's space."""
    q = Quaternion()
    for axis, degrees in turns:
        q = Quaternion(axis, math.radians(degrees)) @ q
    return q


class Clip:
    """One action: keys of bone turns (figure-space rotations from the rest pose) and moves."""

    def __init__(self, name, length, loop):
        self.name, self.length, self.loop = name, length, loop
        self.turns = {}   # bone -> [(time, Quaternion)]
        self.moves = {}   # bone -> [(time, game-space offset)]
        # Metres the root bone goes forward over the clip, evenly: the game takes the root joint's
        # move along the ground as the figure's own (root motion).
        self.travel = 0.0

    def key(self, t, **bones):
        """At time t, each bone given as bone=[(axis, degrees), ...] or bone=Quaternion."""
        for bone, value in bones.items():
            q = value if isinstance(value, Quaternion) else turn(*value)
            self.turns.setdefault(bone, []).append((t, q))
        return self

    def move(self, t, bone, offset):
        self.moves.setdefault(bone, []).append((t, Vector(offset)))
        return self


def bake(rig, clips):
    """Keys every clip into an action of its own, each on an NLA track of its name, so that the
    glTF export writes one animation a clip. Every bone is keyed at the clip's ends, so that no
    pose leaks from one clip into the next."""
    rig.animation_data_create()
    rest = {b.name: b.matrix_local.to_quaternion() for b in rig.data.bones}
    for pb in rig.pose.bones:
        pb.rotation_mode = "QUATERNION"
    for clip in clips:
        action = bpy.data.actions.new(clip.name)
        action["loop"] = 1 if clip.loop else 0
        rig.animation_data.action = action
        last = round(clip.length * FPS)
        for pb in rig.pose.bones:
            b = rest[pb.name]
            root = pb.parent is None
            keys = clip.turns.get(pb.name) or [(0, Quaternion())]
            if keys[0][0] > 0:
                keys = [(0, keys[0][1])] + keys
            if keys[-1][0] < clip.length:
                keys = keys + [(clip.length, keys[-1][1])]
            for t, q in keys:
                pb.rotation_quaternion = b.inverted() @ q @ b
                pb.keyframe_insert("rotation_quaternion", frame=round(t * FPS))
            moves = clip.moves.get(pb.name) or [(0, Vector())]
            if moves[0][0] > 0:
                moves = [(0, moves[0][1])] + moves
            if moves[-1][0] < clip.length:
                moves = moves + [(clip.length, moves[-1][1])]
            for t, offset in moves:
                ahead = Vector((0, 0, clip.travel * t / clip.length)) if root else Vector()
                pb.location = b.inverted() @ bl(offset + ahead)
                pb.keyframe_insert("location", frame=round(t * FPS))
        # The travel is steady, so that root motion gives the agent an even speed.
        for curve in action.fcurves:
            if clip.travel and curve.data_path.endswith("location") and f'"{rig.pose.bones[0].name}"' in curve.data_path:
                for k in curve.keyframe_points:
                    k.interpolation = "LINEAR"
        action.frame_range = (0, last)
        track = rig.animation_data.nla_tracks.new()
        track.name = clip.name
        strip = track.strips.new(clip.name, 0, action)
        # Only while it plays: outside every strip the rig stands in its rest pose, which the
        # export writes as the nodes' own transforms.
        strip.extrapolation = "NOTHING"
        rig.animation_data.action = None
    for pb in rig.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = (0, 0, 0)


# ---------------------------------------------------------------------------------------------
# Writing


def material(name, content_path, colour):
    mat = bpy.data.materials.new(name)
    mat.diffuse_color = list(colour) + [1]
    mat["material"] = content_path
    return mat


def mesh_object(name, bm, mat, cells=None):
    """A mesh object from the bmesh; with `cells` (the palette), every face's uvs point at the
    middle of its palette cell, or along its ramp by shade. Returns it with each vertex's part."""
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    part_layer = bm.verts.layers.int.get("part")
    # Some of Blender's cuts number their new vertices in no fixed order: sorted, the file comes
    # out the same from every run.
    place = lambda v: (v[part_layer] if part_layer else 0, round(v.co.z, 5), round(v.co.x, 5), round(v.co.y, 5))
    rank = {v: k for k, v in enumerate(sorted(bm.verts, key=place))}
    bm.verts.sort(key=lambda v: rank[v])
    bm.verts.index_update()
    rank = {f: k for k, f in enumerate(sorted(bm.faces, key=lambda f: sorted(v.index for v in f.verts)))}
    bm.faces.sort(key=lambda f: rank[f])
    parts = [v[part_layer] for v in bm.verts] if part_layer else []
    if cells:
        uv = bm.loops.layers.uv.new("UVMap")
        layer = bm.faces.layers.int["cell"]
        shade = shade_layer(bm)
        for f in bm.faces:
            cell = max(f[layer] - 1, 0)
            ramp = isinstance(cells[cell][0], (tuple, list))
            for loop in f.loops:
                # Along a ramp from the middle of its first pixel to the middle of its last.
                along = (0.5 + (CELL - 1) * min(max(loop.vert[shade], 0.0), 1.0)) / CELL if ramp else 0.5
                loop[uv].uv = ((cell + along) / len(cells), 0.5)
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    mesh.materials.append(mat)
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    return obj, parts


def export(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.context.scene.frame_set(-1000)
    if os.environ.get("FIGURE_BLEND"):
        bpy.ops.wm.save_as_mainfile(filepath=os.environ["FIGURE_BLEND"])
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLTF_SEPARATE", export_extras=True, export_yup=True,
                              export_apply=False, export_materials="EXPORT", export_texcoords=True,
                              export_normals=True, export_colors=False, export_cameras=False, export_lights=False,
                              export_skins=True, export_all_influences=False, export_def_bones=False,
                              export_animations=True, export_nla_strips=True, export_force_sampling=True,
                              export_frame_step=1, export_optimize_animation_size=True,
                              export_attributes=False)


def rng(seed):
    return random.Random(seed)
