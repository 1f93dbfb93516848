#!/usr/bin/env python3
"""Checks a PNG written by `ludo --screenshot`: its size and what is drawn where.

Reads the file with the standard library only (zlib), so the test needs no imaging package.
Usage: png_check.py FILE CHECK... where each CHECK is one of
  size W H                      the picture is W x H pixels
  near X Y R G B TOL            the 5 x 5 pixels around (X, Y) average within TOL of (R, G, B)
  varied X Y W H MIN            the rectangle holds at least MIN distinct colours (not blank)
  anynear R G B TOL X Y...      at least one of the points is near (R, G, B), as with near
  anyvaried W H MIN X Y...      at least one W x H rectangle centred on a point is varied
  alpha X Y A TOL               pixel (X, Y) has an alpha within TOL of A (255 without alpha)
  lumaapart MIN X Y...          the 5 x 5 averages at the points differ pairwise by MIN or more
                                levels of greyscale luma (Rec. 601, as a greyscale print shows)
Exits 1 naming every check that failed.
"""
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, width, height, ctype = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError("only 8-bit RGB or RGBA without interlacing is read")
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    channels = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    width, height, channels, rows = read_png(argv[1])

    def pixel(x, y):
        row = rows[y]
        return row[x * channels], row[x * channels + 1], row[x * channels + 2]

    def near(x, y, rgb, tol):
        pts = [pixel(i, j) for i in range(x - 2, x + 3) for j in range(y - 2, y + 3)]
        avg = [sum(p[k] for p in pts) / len(pts) for k in range(3)]
        return all(abs(avg[k] - rgb[k]) <= tol for k in range(3)), tuple(round(v) for v in avg)

    def colours(x, y, w, h):
        return len({pixel(i, j) for i in range(x, x + w) for j in range(y, y + h)})

    def points(rest):
        nums = []
        while rest and rest[0].lstrip("-").isdigit():
            nums.append(int(rest[0]))
            rest = rest[1:]
        return list(zip(nums[0::2], nums[1::2])), rest

    failures, args = [], argv[2:]
    while args:
        check = args[0]
        if check == "size":
            w, h = int(args[1]), int(args[2])
            if (width, height) != (w, h):
                failures.append(f"size is {width} x {height}, not {w} x {h}")
            args = args[3:]
        elif check == "near":
            x, y, r, g, b, tol = map(int, args[1:7])
            ok, avg = near(x, y, (r, g, b), tol)
            if not ok:
                failures.append(f"({x}, {y}) is {avg}, not within {tol} of {(r, g, b)}")
            args = args[7:]
        elif check == "varied":
            x, y, w, h, least = map(int, args[1:6])
            n = colours(x, y, w, h)
            if n < least:
                failures.append(f"{w} x {h} at ({x}, {y}) holds {n} colours, fewer than {least}: blank")
            args = args[6:]
        elif check == "anynear":
            r, g, b, tol = map(int, args[1:5])
            pts, args = points(args[5:])
            if not any(near(x, y, (r, g, b), tol)[0] for x, y in pts):
                failures.append(f"none of {pts} is within {tol} of {(r, g, b)}")
        elif check == "anyvaried":
            w, h, least = map(int, args[1:4])
            pts, args = points(args[4:])
            if not any(colours(x - w // 2, y - h // 2, w, h) >= least for x, y in pts):
                failures.append(f"no {w} x {h} area around {pts} holds {least} colours: blank")
        elif check == "lumaapart":
            least = int(args[1])
            pts, args = points(args[2:])
            lumas = [0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2] for c in (near(x, y, (0, 0, 0), 255)[1] for x, y in pts)]
            for i in range(len(pts)):
                for j in range(i + 1, len(pts)):
                    if abs(lumas[i] - lumas[j]) < least:
                        failures.append(f"{pts[i]} and {pts[j]} differ by {abs(lumas[i] - lumas[j]):.1f} levels of luma, "
                                        f"fewer than {least}")
        elif check == "alpha":
            x, y, a, tol = map(int, args[1:5])
            got = rows[y][x * channels + 3] if channels == 4 else 255
            if abs(got - a) > tol:
                failures.append(f"alpha at ({x}, {y}) is {got}, not within {tol} of {a}")
            args = args[5:]
        else:
            print(f"unknown check {check!r}", file=sys.stderr)
            return 2
    for f in failures:
        print(f"{argv[1]}: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
