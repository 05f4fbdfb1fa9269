"""The jump scares' picture, content/textures/jumpscare.png: the ghost's own face (the model of
figures.py) close up, out of the dark, lit from below as by a torch held low, her hair hanging
over half of it, one milky eye and the gaping mouth showing; rendered by Cycles and then grained,
darkened at the edges and given a cold cast here, so that it reads as a frame of film.

    blender -b --factory-startup --python tools/blender/scare_face.py -- [CONTENT_DIR]

The picture is shown larger than the screen (1500 canvas units on a 720 high canvas), so the
face is framed to fill its middle half.
"""
import math
import os
import sys

import bmesh
import bpy
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figurekit as fk  # noqa: E402
import figures  # noqa: E402
from figurekit import Vector, bl, gauss, smoothstep  # noqa: E402

SIZE = 512
SEED = 1313


def close_head():
    """Her head as the close-up needs it, finer than the game's and with what only shows at a
    hand's breadth: lids round staring eyes, a ridged nose with its nostrils, cracked lips drawn
    back from a mouth that hangs open too far, cheekbones over hollow cheeks, a pointed chin. The
    vertices' shade darkens the sockets' rims, the nostrils, the lips and the dark of the mouth."""
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=140, v_segments=100, radius=1.0)
    shade = fk.shade_layer(bm)
    for v in bm.verts:
        p = fk.game(v.co).normalized()
        x, y, z = p
        front = max(0.0, z)
        q = Vector((x * 0.07, y * 0.104, z * 0.088))
        d = Vector()
        dark = 0.0
        # The skull: narrow temples, the crown sloping back, the jaw long and dropped.
        for sx in (-1, 1):
            d.x -= sx * 0.01 * gauss((p - Vector((sx * 0.85, 0.25, 0.35))).length, 0.3)
        if y > 0.2:
            d.z -= 0.012 * (y - 0.2)
        if y < -0.1:
            drop = (-y - 0.1) / 0.9
            q.x *= 1 - 0.32 * drop
            d.y -= 0.04 * drop * front
            d.z += 0.008 * drop * front
        # Cheekbones high and sharp, the cheeks fallen in under them, a pointed chin.
        for sx in (-1, 1):
            d += Vector((sx * 0.004, 0, 0.007)) * gauss((p - Vector((sx * 0.56, -0.04, 0.8))).length, 0.12)
            g = gauss((p - Vector((sx * 0.66, -0.42, 0.6))).length, 0.22)
            d -= Vector((sx * 0.012, 0, 0.006)) * g
            dark = max(dark, 0.3 * g)
        d.z += 0.01 * gauss((p - Vector((0, -0.97, 0.3))).length, 0.15)
        # Sunken sockets under a heavy brow, and in each an almond-shaped opening between the
        # lids, cut steeply, through which the eyeball stares.
        for sx in (-1, 1):
            r = math.hypot((x - sx * 0.36) / 0.24, (y - 0.12) / 0.17)
            d.z -= 0.014 * math.exp(-r * r * 1.2) * front
            a = math.hypot((x - sx * 0.36) / 0.2, (y - 0.125) / (0.085 if y > 0.125 else 0.07))
            d.z -= 0.03 * smoothstep(1.0, 0.8, a) * front
            d.z += 0.003 * gauss(a - 1.05, 0.08) * front  # the lids' margins
            dark = max(dark, 0.7 * math.exp(-((r - 0.75) / 0.5) ** 2) * front, smoothstep(1.0, 0.85, a))
        d.z += 0.008 * gauss(y - 0.33, 0.07) * front ** 2
        # The nose: a thin bridge down to a hooked tip, flat wings, two dark nostrils.
        bridge = math.exp(-(x / 0.09) ** 2) * smoothstep(0.2, -0.22, y) * smoothstep(-0.36, -0.2, y)
        d.z += 0.026 * bridge * front ** 4
        for sx in (-1, 1):
            g = gauss(math.hypot(x - sx * 0.075, (y + 0.27) * 1.4), 0.045)
            d.z -= 0.008 * g
            dark = max(dark, 0.9 * g)
            d.z += 0.004 * gauss(math.hypot(x - sx * 0.12, y + 0.24), 0.06)
        # The mouth hangs open too far: a tall dark hole, cut steeply, between thin cracked lips.
        m = math.hypot(x / 0.17, (y + 0.6) / 0.25)
        d.z -= 0.06 * smoothstep(1.0, 0.75, m) * front ** 2
        d.z += 0.005 * gauss(m - 1.08, 0.1) * front ** 2
        dark = max(dark, smoothstep(1.0, 0.85, m) * front, 0.35 * gauss(m - 1.08, 0.12) * front)
        v.co = bl(figures.HEAD_CENTRE + q + d)
        v[shade] = min(dark, 1.0)
    return bm


def shade(mat, palette):
    """A node material for the render: the palette's colours, the skin a little rough and
    bumped, the hollows darkened further by their depth."""
    mat.use_nodes = True
    nt = mat.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    image = nt.nodes.new("ShaderNodeTexImage")
    image.image = bpy.data.images.load(palette)
    image.interpolation = "Linear"
    occlusion = nt.nodes.new("ShaderNodeAmbientOcclusion")
    occlusion.inputs["Distance"].default_value = 0.03
    nt.links.new(image.outputs["Color"], occlusion.inputs["Color"])
    nt.links.new(occlusion.outputs["Color"], bsdf.inputs["Base Color"])
    noise = nt.nodes.new("ShaderNodeTexNoise")
    noise.inputs["Scale"].default_value = 420
    bump = nt.nodes.new("ShaderNodeBump")
    bump.inputs["Strength"].default_value = 0.05
    nt.links.new(noise.outputs["Fac"], bump.inputs["Height"])
    nt.links.new(bump.outputs["Normal"], bsdf.inputs["Normal"])
    bsdf.inputs["Roughness"].default_value = 0.55
    # The dark of a hollow takes no sheen: the specular follows the palette's brightness.
    grey = nt.nodes.new("ShaderNodeRGBToBW")
    nt.links.new(image.outputs["Color"], grey.inputs["Color"])
    sheen = nt.nodes.new("ShaderNodeMath")
    sheen.operation = "MULTIPLY"
    sheen.inputs[1].default_value = 2.0
    nt.links.new(grey.outputs["Val"], sheen.inputs[0])
    nt.links.new(sheen.outputs["Value"], bsdf.inputs["Specular"])


def eye(centre, radius):
    """A staring eyeball, milky, with a pale iris and a pinprick pupil, glowing a little of its own
    (the render's own: the game's ghost has two pale points deep in her sockets)."""
    bpy.ops.mesh.primitive_uv_sphere_add(radius=radius, location=bl(centre), segments=32, ring_count=24)
    ball = bpy.context.active_object
    mat = bpy.data.materials.new("EyeWhite")
    mat.use_nodes = True
    nt = mat.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    coords = nt.nodes.new("ShaderNodeTexCoord")
    gradient = nt.nodes.new("ShaderNodeTexGradient")
    gradient.gradient_type = "SPHERICAL"
    mapping = nt.nodes.new("ShaderNodeMapping")
    # 1 at the front of the ball (it looks along the game's +z, Blender's +y), falling by 3 a radian.
    mapping.inputs["Scale"].default_value = (3 / radius,) * 3
    mapping.inputs["Location"].default_value = (0, -3, 0)
    nt.links.new(coords.outputs["Object"], mapping.inputs["Vector"])
    nt.links.new(mapping.outputs["Vector"], gradient.inputs["Vector"])
    ramp = nt.nodes.new("ShaderNodeValToRGB")
    stops = [(0.0, (0.7, 0.71, 0.68)), (0.4, (0.66, 0.68, 0.66)), (0.45, (0.42, 0.47, 0.5)), (0.82, (0.5, 0.55, 0.58)),
             (0.87, (0.01, 0.01, 0.01))]
    ramp.color_ramp.elements[0].position, ramp.color_ramp.elements[0].color = stops[0][0], stops[0][1] + (1,)
    ramp.color_ramp.elements[1].position, ramp.color_ramp.elements[1].color = stops[-1][0], stops[-1][1] + (1,)
    for position, colour in stops[1:-1]:
        ramp.color_ramp.elements.new(position).color = colour + (1,)
    nt.links.new(gradient.outputs["Fac"], ramp.inputs["Fac"])
    nt.links.new(ramp.outputs["Color"], bsdf.inputs["Base Color"])
    nt.links.new(ramp.outputs["Color"], bsdf.inputs["Emission"])
    bsdf.inputs["Emission Strength"].default_value = 0.12
    bsdf.inputs["Roughness"].default_value = 0.12
    ball.data.materials.append(mat)


def stage(content):
    """The ghost, her head turned a little and raised to look into the lens; the camera a hand's
    breadth from her face; a cold light from below and a faint one from behind her."""
    figures.build_ghost(content, write_files=False, head=close_head)
    rig = bpy.data.objects["Figure"]
    body = bpy.data.objects["Shape"]
    sub = body.modifiers.new("Smooth", "SUBSURF")
    sub.levels = sub.render_levels = 1
    shade(body.data.materials[0], os.path.join(content, "textures", "figures", "Ghost.png"))
    for track in rig.animation_data.nla_tracks:
        track.mute = True
    rig.data.pose_position = "POSE"
    pose = {"neck": [(fk.PITCH, -6)], "head": [(fk.PITCH, -10), (fk.ROLL, -10), (fk.YAW, -8)]}
    for name, turns in pose.items():
        pb = rig.pose.bones[name]
        b = rig.data.bones[name].matrix_local.to_quaternion()
        pb.rotation_mode = "QUATERNION"
        pb.rotation_quaternion = b.inverted() @ fk.turn(*turns) @ b
    bpy.context.view_layer.update()
    head = rig.matrix_world @ rig.pose.bones["head"].matrix
    for socket in figures.GHOST_EYES:
        eye_at = head @ rig.data.bones["head"].matrix_local.inverted() @ bl(socket)
        eye(fk.game(eye_at) - Vector((0, 0, 0.0065)), 0.0115)
    face = fk.game(head @ rig.data.bones["head"].matrix_local.inverted() @ bl(figures.HEAD_CENTRE + Vector((-0.012, -0.02, 0.07))))

    scene = bpy.context.scene
    cam = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
    scene.collection.objects.link(cam)
    cam.data.sensor_fit = "VERTICAL"
    cam.data.angle = math.radians(46)
    cam.location = bl(face + Vector((0.02, -0.01, 0.28)))
    cam.rotation_euler = (bl(face) - cam.location).to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam
    # A torch held low: a narrow cone from under her chin, so that her face rises out of the
    # dark from the jaw up and her brow and crown fall back into it.
    under = bpy.data.objects.new("Under", bpy.data.lights.new("Under", "SPOT"))
    under.data.energy = 2.6
    under.data.spot_size = math.radians(55)
    under.data.spot_blend = 0.6
    under.data.shadow_soft_size = 0.01
    under.data.color = (0.78, 0.86, 1.0)
    under.location = bl(face + Vector((0.01, -0.15, 0.07)))
    under.rotation_euler = (bl(face + Vector((0, 0.03, 0))) - under.location).to_track_quat("-Z", "Y").to_euler()
    scene.collection.objects.link(under)
    rim = bpy.data.objects.new("Rim", bpy.data.lights.new("Rim", "POINT"))
    rim.data.energy = 0.5
    rim.data.color = (0.55, 0.65, 0.9)
    rim.location = bl(face + Vector((0.12, 0.18, -0.3)))
    scene.collection.objects.link(rim)
    world = bpy.data.worlds.new("Night")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.002, 0.002, 0.003, 1)
    scene.world = world
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 160
    scene.cycles.use_denoising = False
    scene.cycles.seed = SEED
    scene.render.resolution_x = scene.render.resolution_y = SIZE
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Filmic"
    scene.view_settings.look = "High Contrast"


def film(pixels):
    """Grain, a darkened frame and a cold cast: rows of (r, g, b) floats 0..1, top row first."""
    rng = np.random.default_rng(SEED)
    h, w, _ = pixels.shape
    y, x = np.mgrid[0:h, 0:w]
    r = np.hypot((x - w / 2) / (w / 2), (y - h * 0.47) / (h / 2))
    vignette = np.clip(1.15 - 0.55 * r ** 2.2, 0, 1)[..., None]
    luma = pixels.mean(axis=2, keepdims=True)
    cold = np.concatenate([luma * 0.9, luma * 0.96, luma * 1.06], axis=2) * 0.55 + pixels * 0.45
    grain = rng.normal(0, 1, (h, w, 1)) * (0.035 + 0.05 * np.sqrt(np.clip(luma, 0, 1)))
    coarse = np.kron(rng.normal(0, 1, (h // 2, w // 2, 1)), np.ones((2, 2, 1))) * 0.02
    out = cold * vignette + grain + coarse
    return np.clip(out, 0, 1)


def main():
    content = fk.content_dir()
    fk.reset()
    stage(content)
    scene = bpy.context.scene
    # SCARE_RAW=FILE.png keeps the render as it came, before the film's grain and cast.
    rendered = os.environ.get("SCARE_RAW") or os.path.join(bpy.app.tempdir or "/tmp", "jumpscare_raw.png")
    scene.render.filepath = rendered
    bpy.ops.render.render(write_still=True)
    image = bpy.data.images.load(rendered)
    pixels = np.array(image.pixels[:], dtype=np.float32).reshape(SIZE, SIZE, 4)[::-1, :, :3]
    out = film(pixels)
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from pictures import png  # noqa: E402
    data = (out * 255 + 0.5).astype(np.uint8)
    path = os.path.join(content, "textures", "jumpscare.png")
    with open(path, "wb") as f:
        f.write(png(SIZE, SIZE, lambda px, py: tuple(int(c) / 255 for c in data[py, px]) + (1,)))
    print(path)


main()
