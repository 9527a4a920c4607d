#!/usr/bin/env python3
"""lawgs export --to=gltf checked by the Khronos glTF validator (the npm
package gltf-validator, run by Debian's nodejs): no error in any fixture.
The buffer inside is then decoded as the glTF 2.0 format lays it out
(base64, little-endian 32-bit reals and indices): each named node's mesh holds
the placed points of its copy, as derived by hand, and the triangles are as
many as the STL's."""
import base64
import json
import os
import shutil
import struct
import subprocess

from lawgs_test_support import arguments, CORVEL_BY_HAND, FOREIGN_BY_HAND, Failures, Scratch, run_lawgs, skip

HERE = os.path.dirname(os.path.abspath(__file__))


def node_environment():
    node = shutil.which("node") or shutil.which("nodejs")
    if not node:
        skip("no node on PATH (Debian: nodejs)")
    env = dict(os.environ)
    npm = shutil.which("npm")
    if npm:
        root = subprocess.run([npm, "root", "-g"], capture_output=True, text=True).stdout.strip()
        env["NODE_PATH"] = os.pathsep.join(p for p in (env.get("NODE_PATH"), root) if p)
    found = subprocess.run([node, "-e", "require('gltf-validator')"], env=env, capture_output=True)
    if found.returncode != 0:
        skip("the npm package gltf-validator is not installed (npm install -g gltf-validator)")
    return node, env


def validate(node, env, path):
    run = subprocess.run([node, os.path.join(HERE, "gltf_validate.js"), path], env=env, capture_output=True,
                         timeout=120)
    if run.returncode != 0:
        raise RuntimeError("the validator failed: " + run.stderr.decode())
    return json.loads(run.stdout)


def accessor_values(gltf, data, index):
    accessor = gltf["accessors"][index]
    view = gltf["bufferViews"][accessor["bufferView"]]
    width = {"VEC3": 3, "SCALAR": 1}[accessor["type"]]
    kind = {5126: "f", 5125: "I"}[accessor["componentType"]]
    start = view["byteOffset"] + accessor.get("byteOffset", 0)
    values = struct.unpack_from("<%d%s" % (accessor["count"] * width, kind), data, start)
    return [tuple(values[i:i + width]) for i in range(0, len(values), width)]


def main():
    args = arguments()
    node, env = node_environment()
    failures = Failures()
    with Scratch() as scratch:
        fixtures = sorted(f for f in os.listdir(args.fixtures) if f.endswith(".wgs"))
        for fixture in fixtures:
            path = scratch.file(fixture + ".gltf")
            run_lawgs(args.lawgs, "export", os.path.join(args.fixtures, fixture), "-o", path)
            report = validate(node, env, path)
            issues = report["issues"]
            failures.expect(issues["numErrors"] == 0, "%s: %d errors: %s" % (
                fixture, issues["numErrors"], [m for m in issues["messages"] if m["severity"] == 0]))
            for m in issues["messages"]:
                if m["severity"] <= 1:
                    print("%s: %s" % (fixture, m))

        # A file made wrong on purpose is refused, so that the check above
        # means something.
        broken = scratch.file("broken.gltf")
        with open(scratch.file("corvel.wgs.gltf"), encoding="utf-8") as f, open(broken, "w", encoding="utf-8") as g:
            g.write(f.read().replace('"min":[0,0,0]', '"min":[5,0,0]', 1))
        failures.expect(validate(node, env, broken)["issues"]["numErrors"] > 0, "a broken glTF passes the validator")

        for fixture, by_hand, triangles in (("foreign.wgs", FOREIGN_BY_HAND, 2), ("corvel.wgs", CORVEL_BY_HAND, 17)):
            path = scratch.file(fixture + ".gltf")
            with open(path, encoding="utf-8") as f:
                gltf = json.load(f)
            uri = gltf["buffers"][0]["uri"]
            prefix = "data:application/octet-stream;base64,"
            failures.expect(uri.startswith(prefix), "%s: the buffer is not inside" % fixture)
            data = base64.b64decode(uri[len(prefix):])
            failures.expect(len(data) == gltf["buffers"][0]["byteLength"], "%s: the buffer's length" % fixture)
            root = gltf["nodes"][gltf["scenes"][gltf["scene"]]["nodes"][0]]
            copies = [gltf["nodes"][i] for i in root.get("children", [])]
            failures.expect([n["name"] for n in copies] == [name for name, _, _, _ in by_hand],
                            "%s: nodes %s" % (fixture, [n["name"] for n in copies]))
            found = 0
            for node_of_copy, (name, _, _, points) in zip(copies, by_hand):
                primitive = gltf["meshes"][node_of_copy["mesh"]]["primitives"][0]
                placed = accessor_values(gltf, data, primitive["attributes"]["POSITION"])
                failures.expect(placed == [tuple(map(float, p)) for p in points], "%s %s: points %s" % (
                    fixture, name, placed))
                if primitive.get("mode", 4) == 4:
                    found += len(accessor_values(gltf, data, primitive["indices"])) // 3
            failures.expect(found == triangles, "%s: %d triangles, expected %d" % (fixture, found, triangles))
    failures.finish()


if __name__ == "__main__":
    main()
