#!/usr/bin/env python3
"""lawgs html and svg in a real browser. Headless Chromium loads the page of
corvel.wgs: the page must report no script error and draw; pixels of its
screenshots show the lower wing (orange) on both sides in the top view, its
mirrored image only while the images are shown, and the pod (green) on one
side only. The point under a probe is named as the cursor names it. The SVG
picture must show every object's colour."""
import os
import re
import shutil
import struct
import subprocess
import zlib

from lawgs_test_support import arguments, Failures, Scratch, run_lawgs, skip

WIDTH, HEIGHT, SIDE = 900, 600, 260  # the window, and the page's panel left of the canvas


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    skip("no chromium on PATH (Debian: chromium)")


def chromium(browser, profile, *args):
    command = [browser, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1",
               "--window-size=%d,%d" % (WIDTH, HEIGHT), "--virtual-time-budget=5000"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    run = subprocess.run(command + list(args), capture_output=True, timeout=180)
    return run.stdout.decode("utf-8", "replace")


def read_png(path):
    """Width, height and rows of RGB triples of an 8-bit, non-interlaced PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    assert depth == 8 and interlace == 0 and colour in (2, 6), "an unexpected PNG kind"
    channels = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return width, height, rows


# Thin lines are blended with the white ground and with each other, so a
# pixel is told by its hue: ink is anything not near white.
def ink(p):
    return min(p) < 215


def bluish(p):
    return p[2] - max(p[0], p[1]) > 30


def orangish(p):
    return p[0] - p[2] > 60 and p[0] - p[1] > 20


def greenish(p):
    return p[1] - max(p[0], p[2]) > 30


def count(rows, kind, x0, x1, y0, y1):
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if kind(rows[y][x]))


def main():
    args = arguments()
    browser = find_chromium()
    failures = Failures()
    with Scratch() as scratch:
        source = os.path.join(args.fixtures, "corvel.wgs")
        page, picture = scratch.file("corvel.html"), scratch.file("corvel.svg")
        run_lawgs(args.lawgs, "html", source, "-o", page)
        run_lawgs(args.lawgs, "svg", source, "-o", picture)
        url = "file://" + page

        def screenshot(fragment, name):
            path = scratch.file(name)
            chromium(browser, scratch.file("profile-" + name), "--screenshot=" + path, url + fragment)
            return read_png(path)

        def dom(fragment):
            return chromium(browser, scratch.file("profile-dom"), "--dump-dom", url + fragment)

        # The page draws without a script error and names the probed point.
        text = dom("#view=top&probe=4,1.5,0")
        status = re.search(r'<p id="lawgs-status" data-state="(\w+)">(.*?)</p>', text, re.S)
        failures.expect(status is not None and status.groups() == ("drawn", "drawn: 3 objects"),
                        "the page's status: %r" % ((status.groups() if status else text[-600:]),))
        readout = re.search(r'<p id="readout">(.*?)</p>', text, re.S)
        failures.expect(readout is not None and readout.group(1) ==
                        "object 31 'POD #           1', line 2, point 1:\nx 4, y 1.5, z 0",
                        "the probe names %r" % (readout.group(1) if readout else None))

        # A broken script is caught, so that the check above means something.
        broken = scratch.file("broken.html")
        with open(page, encoding="utf-8") as f, open(broken, "w", encoding="utf-8") as g:
            g.write(f.read().replace("(function () {", "(function () {{", 1))
        text = chromium(browser, scratch.file("profile-broken"), "--dump-dom", "file://" + broken)
        status = re.search(r'<p id="lawgs-status" data-state="(\w+)">script error: ', text)
        failures.expect(status is not None and status.group(1) == "error", "a broken page is not caught")

        # Without images the page shows no switch for them; a long name with
        # runs of blanks is shown with one blank between its words.
        plain, plain_page = scratch.file("plain.wgs"), scratch.file("plain.html")
        with open(plain, "w") as f:
            f.write("t\n'NOSE     OF A      FUSELAGE'\n1 1 2 0 0 0 0 0 0 0 1 1 1 0\n0 0 0 1 0 0\n")
        run_lawgs(args.lawgs, "html", plain, "-o", plain_page)
        text = chromium(browser, scratch.file("profile-plain"), "--dump-dom", "file://" + plain_page)
        failures.expect('id="images-switch" style="display: none;"' in text, "the images switch is shown without images")
        failures.expect("1 NOSE OF A FUSELAGE (1 x 2)" in text, "the panel's name: %r" % text[text.find('id="objects"'):][:300])

        # Top view: y up, the configuration's centre (y = 0) on the canvas's
        # middle row; the wing lies above it, its image below, the pod
        # (green, no symmetry) above only.
        width, height, rows = screenshot("#view=top", "top.png")
        failures.expect((width, height) == (WIDTH, HEIGHT), "a screenshot of %dx%d" % (width, height))
        middle = height // 2
        above, below = count(rows, ink, SIDE, width, 0, middle - 2), count(rows, ink, SIDE, width, middle + 2, height)
        failures.expect(above > 300 and below > 300, "top view: %d pixels drawn above, %d below" % (above, below))
        pod_above = count(rows, greenish, SIDE, width, 0, middle - 2)
        pod_below = count(rows, greenish, SIDE, width, middle + 2, height)
        failures.expect(pod_above > 20 and pod_below == 0, "top view: the pod %d above, %d below" % (pod_above, pod_below))
        failures.expect(count(rows, orangish, SIDE, width, 0, middle) > 100, "top view: no lower wing (orange)")

        _, _, rows = screenshot("#view=top&images=off", "top-alone.png")
        above, below = count(rows, ink, SIDE, width, 0, middle - 2), count(rows, ink, SIDE, width, middle + 2, height)
        failures.expect(above > 300 and below == 0, "images off: %d pixels drawn above, %d below" % (above, below))

        # Side view: the upper surface (blue) shows apart from the lower one.
        _, _, rows = screenshot("#view=side", "side.png")
        failures.expect(count(rows, bluish, SIDE, width, 0, height) > 30, "side view: no upper surface (blue)")

        # The SVG picture: every object's colour in it.
        path = scratch.file("picture.png")
        chromium(browser, scratch.file("profile-svg"), "--screenshot=" + path, "file://" + picture)
        _, _, rows = read_png(path)
        for name, kind in (("blue", bluish), ("orange", orangish), ("green", greenish)):
            n = count(rows, kind, 0, WIDTH, 0, HEIGHT)
            failures.expect(n > 50, "the SVG picture shows %d pixels of %s" % (n, name))
    failures.finish()


if __name__ == "__main__":
    main()
