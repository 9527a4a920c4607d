#!/usr/bin/env python3
"""Expected a502.wgs for the decks beside this script, derived from the
written rules of the conversion, independently of the program.

    python3 reference.py deck.inp > deck.wgs

The title line is written with 15 '#' in place of the date-time stamp; the
tests put the program's stamp there after checking its shape. Only the field
forms the decks use are read: blanks, a sign, digits with a point, an
exponent after E, D or Q or after a sign alone, and commas that end a field
early in a file record.

32-bit arithmetic: values are held as Python floats (doubles) that hold
32-bit values; f32() rounds a double to the nearest 32-bit value, ties to even.
Where the rules form a value in double and round it once, so does this.
Sines and cosines are the C library's double functions, as in the program.
"""
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_EVEN, localcontext
from fractions import Fraction

PI = 3.1415927  # rounded to 32 bits below
TAIL = "   0    0 0 0   0 0 0   1 1 1   1"
LIMIT = 300


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def f32_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def from_bits(b):
    return struct.unpack("<f", struct.pack("<I", b))[0]


def nearest_f32(exact):
    """The 32-bit value nearest to a Fraction, ties to even."""
    if exact == 0:
        return 0.0
    guess = f32(float(exact))
    bits = f32_bits(abs(guess))
    candidates = [from_bits(b) for b in (bits - 1, bits, bits + 1) if b >= 0]
    sign = -1 if exact < 0 else 1
    target = abs(exact)
    best = min(candidates, key=lambda c: (abs(Fraction(c) - target), f32_bits(c) & 1))
    return sign * best


def read_real(field):
    s = field.replace(" ", "")
    if not s:
        return 0.0
    negative = s[0] == "-"
    body = s[1:] if s[0] in "+-" else s
    for letter in "EeDdQq":
        body = body.replace(letter, "e")
    if "e" not in body:
        # A sign after the first character opens the exponent.
        for i in range(1, len(body)):
            if body[i] in "+-":
                body = body[:i] + "e" + body[i:]
                break
    mantissa = body.split("e")[0]
    if not any(c.isdigit() for c in mantissa):
        body = "0" + body
    value = nearest_f32(Fraction(body))
    return -value if negative else value  # -0. gives -0.0


class Records:
    """The staged records: lines cut to 132 characters, trailing blanks off."""

    def __init__(self, data):
        lines = data.replace("\r\n", "\n").split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        self.lines = [line[:132].rstrip(" ") for line in lines]
        self.next = 0

    def at_end(self):
        return self.next >= len(self.lines)

    def record(self):
        line = self.lines[self.next]
        self.next += 1
        return line

    def skip_labels(self):
        while not self.at_end() and self.lines[self.next].startswith("="):
            self.next += 1


def file_fields(line, count):
    """`count` real(10) fields of a file record; a comma ends a field early."""
    values, pos = [], 0
    for _ in range(count):
        field = line[pos:pos + 10]
        comma = field.find(",")
        if comma >= 0:
            field = field[:comma]
            pos += comma + 1
        else:
            pos += 10
        values.append(read_real(field))
    return values


def read_list(records, count):
    """`count` values, six a record; no values still take one record, whatever
    it holds: a label is skipped only in front of values."""
    if count > 0:
        records.skip_labels()
    values = []
    line = records.record()
    while True:
        take = min(6, count - len(values))
        values += file_fields(line, take)
        if len(values) >= count:
            return values
        line = records.record()


def read_count(records):
    return math.trunc(read_list(records, 1)[0])


def fixed(v, w, d):
    negative = math.copysign(1.0, v) < 0
    with localcontext() as ctx:
        ctx.prec = 200
        q = Decimal(abs(v)).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_EVEN)
    text = ("-" if negative else "") + format(q, "f")
    if len(text) == w + 1 and text.lstrip("-").startswith("0."):
        text = text.replace("0.", ".", 1)
    return "*" * w if len(text) > w else text.rjust(w)


def integer(n, w):
    text = str(n)
    return "*" * w if len(text) > w else text.rjust(w)


class Output:
    def __init__(self):
        self.lines = []

    def line(self, text):
        self.lines.append(text)

    def obj(self, name, n, rows, points):
        self.line("'" + name.replace("'", "''") + "'")
        self.line(integer(n, 3) + integer(rows, 3) + integer(points, 3) + TAIL)

    def contour(self, points, per_line, w, d):
        """One object line: `per_line` points a text line; none, one empty line."""
        values = [v for p in points for v in p]
        chunks = [values[i:i + 3 * per_line] for i in range(0, len(values), 3 * per_line)] or [[]]
        for chunk in chunks:
            self.line("".join(fixed(v, w, d) for v in chunk))


def points_group(records, out):
    records.skip_labels()
    n = read_count(records)
    records.skip_labels()
    records.record()  # the group card's two numbers are not used
    for _ in range(n):
        records.skip_labels()
        card = records.record().ljust(80)[:80]
        p, r = (math.trunc(read_real(card[i:i + 10])) for i in (0, 10))
        name = card[70:80]
        out.obj(name, n, r, p)
        for _ in range(r):
            values = read_list(records, 3 * max(p, 0))
            out.contour([values[i:i + 3] for i in range(0, len(values), 3)], 2, 13, 4)


def group_name(records):
    records.skip_labels()
    card = records.record()
    file_fields(card, 5)  # the five numbers are not used
    return card[50:60].ljust(10)


def sections_group(records, out, per_station, per_line, w, d):
    records.skip_labels()
    n = read_count(records)
    name = group_name(records)
    pi = f32(PI)
    for _ in range(n):
        flag = read_list(records, 1)[0]
        stations = read_count(records)
        assert stations <= LIMIT
        values = read_list(records, per_station * max(stations, 0))
        x = values[0::per_station]
        a = values[1::per_station]
        b = values[per_station - 1::per_station]
        z = read_list(records, max(stations, 0)) if flag != 0.0 else [0.0] * max(stations, 0)
        meridians = read_count(records)
        assert meridians <= LIMIT
        angles = read_list(records, max(meridians, 0))
        out.obj(name, n, meridians, stations)
        for theta in angles:
            ang = f32(theta * pi / 180.0)
            sn, cs = f32(math.sin(ang)), f32(math.cos(ang))
            out.contour([(x[i], f32(a[i] * cs), f32(z[i] + b[i] * sn)) for i in range(len(x))], per_line, w, d)


def blend(w, p, q):
    return f32(w * p + (1.0 - w) * q)


def quadrilateral_group(records, out):
    records.skip_labels()
    n = read_count(records)
    name = group_name(records)
    for _ in range(n):
        c = read_list(records, 12)
        p1, p2, p3, p4 = c[0:3], c[3:6], c[6:9], c[9:12]
        ns = read_count(records)
        s = read_list(records, max(ns, 0))
        nt = read_count(records)
        t = read_list(records, max(nt, 0))
        out.obj(name, n, nt, ns)
        for tj in t:
            a = [blend(tj, p1[k], p4[k]) for k in range(3)]
            b = [blend(tj, p2[k], p3[k]) for k in range(3)]
            out.contour([[blend(si, a[k], b[k]) for k in range(3)] for si in s], 2, 13, 4)


def convert(name, data):
    records = Records(data)
    out = Output()
    out.line(" Conversion of file " + name + " to WGS     " + "#" * 15)
    while not records.at_end():
        keyword = records.record()[:4].upper()
        if keyword == "$POI":
            points_group(records, out)
        elif keyword == "$CIR":
            sections_group(records, out, 2, 2, 13, 4)
        elif keyword == "$QUA":
            quadrilateral_group(records, out)
        elif keyword == "$ELL":
            sections_group(records, out, 3, 1, 12, 6)
    return "".join(line + "\r\n" for line in out.lines)


if __name__ == "__main__":
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read().decode("latin-1")
    sys.stdout.buffer.write(convert(path.split("/")[-1], data).encode("latin-1"))
