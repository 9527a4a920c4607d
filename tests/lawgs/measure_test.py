#!/usr/bin/env python3
"""lawgs measure against VTK (Debian's python3-vtk9): the STL export of each
example, each fixture and two analytic shapes, measured by vtkMassProperties
(surface area, and the volume of each closed region with its normals made
consistent, a half with its mirror image), agrees with measure to 1e-9; the sections cut by vtkCutter,
joined into loops by vtkStripper, enclose the areas measure reports."""
import argparse
import json
import math
import os
import shutil
import subprocess

from lawgs_test_support import Failures, Scratch, run_lawgs, skip

try:
    import vtk
except ImportError:
    skip("VTK's Python module is not installed (Debian: python3-vtk9)")

STATIONS = 98  # 97 intervals: a prime, so that no station falls on the examples' own stations
CUT_AT = (24, 48, 73)


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lawgs", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--converter", action="append", default=[], help="corvel, plimset or strandic")
    return parser.parse_args()


def shape_text(name, lines, tail):
    text = "analytic shape\n'%s'\n1 %d %d %s\n" % (name, len(lines), len(lines[0]), tail)
    for line in lines:
        for p in line:
            text += "%.9g %.9g %.9g\n" % p
    return text


def sphere_lines(meridians, parallels):
    """A faceted unit sphere, its meridians running from pole to pole."""
    lines = []
    for k in range(meridians + 1):
        a = -2 * math.pi * (k % meridians) / meridians
        line = []
        for j in range(parallels + 1):
            f = math.pi * j / parallels
            r = 0.0 if j in (0, parallels) else math.sin(f)
            x = -1.0 if j == 0 else 1.0 if j == parallels else -math.cos(f)
            line.append((x, r * math.cos(a), r * math.sin(a)))
        lines.append(line)
    return lines


def converted(args, scratch):
    """Every example converted by its program, in a folder of its own."""
    files = []
    for program in args.converter:
        name = os.path.basename(program)
        folder = os.path.join(args.examples, name)
        for example in sorted(os.listdir(folder)):
            run = scratch.file(name + "-" + example)
            os.makedirs(run)
            shutil.copy(os.path.join(folder, example), run)
            subprocess.run([program, example], cwd=run, capture_output=True, timeout=60, check=True)
            files += [os.path.join(run, f) for f in sorted(os.listdir(run)) if f.endswith(".wgs")]
    return files


def cleaned(polydata, tolerance):
    """Points within the tolerance made one."""
    clean = vtk.vtkCleanPolyData()
    clean.SetInputData(polydata)
    clean.ToleranceIsAbsoluteOn()
    clean.SetAbsoluteTolerance(tolerance)
    clean.ConvertLinesToPointsOff()
    clean.ConvertPolysToLinesOff()
    clean.Update()
    return clean.GetOutput()


def read_stl(path, tolerance):
    reader = vtk.vtkSTLReader()
    reader.SetFileName(path)
    reader.Update()
    return reader.GetOutput(), cleaned(reader.GetOutput(), tolerance)


def with_mirror_image(polydata, tolerance):
    """The mesh and its image in the plane y = 0."""
    reflect = vtk.vtkReflectionFilter()
    reflect.SetInputData(polydata)
    reflect.SetPlaneToY()
    reflect.SetCenter(0.0)
    reflect.CopyInputOn()
    reflect.Update()
    surface = vtk.vtkDataSetSurfaceFilter()
    surface.SetInputConnection(reflect.GetOutputPort())
    surface.Update()
    return cleaned(surface.GetOutput(), tolerance)


def area_of(polydata):
    mass = vtk.vtkMassProperties()
    mass.SetInputData(polydata)
    mass.Update()
    return mass


def closed_region_volumes(mesh):
    """The volume of each connected region with no boundary edge."""
    connectivity = vtk.vtkPolyDataConnectivityFilter()
    connectivity.SetInputData(mesh)
    connectivity.SetExtractionModeToAllRegions()
    connectivity.Update()
    volumes = []
    for region in range(connectivity.GetNumberOfExtractedRegions()):
        one = vtk.vtkPolyDataConnectivityFilter()
        one.SetInputData(mesh)
        one.SetExtractionModeToSpecifiedRegions()
        one.InitializeSpecifiedRegionList()
        one.AddSpecifiedRegion(region)
        one.Update()
        clean = vtk.vtkCleanPolyData()
        clean.SetInputConnection(one.GetOutputPort())
        clean.Update()
        edges = vtk.vtkFeatureEdges()
        edges.SetInputData(clean.GetOutput())
        edges.BoundaryEdgesOn()
        edges.NonManifoldEdgesOn()
        edges.FeatureEdgesOff()
        edges.ManifoldEdgesOff()
        edges.Update()
        if edges.GetOutput().GetNumberOfCells() > 0:
            continue
        normals = vtk.vtkPolyDataNormals()
        normals.SetInputData(clean.GetOutput())
        normals.ConsistencyOn()
        normals.AutoOrientNormalsOn()
        normals.SplittingOff()
        normals.Update()
        volumes.append(area_of(normals.GetOutput()).GetVolume())
    return volumes


def section_area(mesh, x, tolerance):
    """The area the closed loops of the cut at x enclose, each seen along x; a
    cut whose two ends lie in the plane y = 0 is closed by its mirror image."""
    plane = vtk.vtkPlane()
    plane.SetOrigin(x, 0, 0)
    plane.SetNormal(1, 0, 0)
    cutter = vtk.vtkCutter()
    cutter.SetInputData(mesh)
    cutter.SetCutFunction(plane)
    stripper = vtk.vtkStripper()
    stripper.SetInputConnection(cutter.GetOutputPort())
    stripper.JoinContiguousSegmentsOn()
    stripper.Update()
    loops = stripper.GetOutput()
    total = 0.0
    for c in range(loops.GetNumberOfCells()):
        ids = loops.GetCell(c).GetPointIds()
        points = [loops.GetPoint(ids.GetId(i)) for i in range(ids.GetNumberOfIds())]
        # Twice the area about y = 0: the line that closes a half adds nothing there.
        twice = sum(p[1] * q[2] - q[1] * p[2] for p, q in zip(points, points[1:]))
        if len(points) >= 4 and ids.GetId(0) == ids.GetId(ids.GetNumberOfIds() - 1):
            total += abs(twice) / 2
        elif len(points) >= 2 and abs(points[0][1]) <= tolerance and abs(points[-1][1]) <= tolerance:
            total += abs(twice)
        # any other cut does not close, and encloses nothing
    return total


def close(a, b, relative):
    return abs(a - b) <= relative * max(abs(a), abs(b), 1e-30)


def main():
    args = arguments()
    failures = Failures()
    vtk.vtkObject.GlobalWarningDisplayOff()
    with Scratch() as scratch:
        files = [os.path.join(args.fixtures, f) for f in sorted(os.listdir(args.fixtures)) if f.endswith(".wgs")]
        files += converted(args, scratch)
        for name, tail in (("SPHERE", "0 0 0 0 0 0 0 1 1 1 0"), ("ELLIPSOID", "0 0 0 0 0 0 0 3 2 0.5 0")):
            path = scratch.file(name.lower() + ".wgs")
            with open(path, "w") as f:
                f.write(shape_text(name, sphere_lines(48, 24), tail))
            files.append(path)
        failures.expect(len(files) >= 10, "only %d files to measure" % len(files))
        measured_volumes = 0
        for path in files:
            what = os.path.relpath(path, scratch.path) if path.startswith(scratch.path) else os.path.basename(path)
            stl = scratch.file("measured.stl")
            run_lawgs(args.lawgs, "export", "--to=stl", path, "-o", stl)
            m = json.loads(subprocess.run([args.lawgs, "measure", "--json", "--stations=%d" % STATIONS, path],
                                          capture_output=True, check=True, timeout=120).stdout)
            raw, mesh = read_stl(stl, m["tolerance"]["length"])
            if raw.GetNumberOfCells() == 0:
                failures.expect(m["total"]["triangles"] == 0, "%s: triangles but no STL facet" % what)
                continue
            area = area_of(raw).GetSurfaceArea()
            failures.expect(close(area, m["total"]["wetted_area"], 1e-9),
                            "%s: wetted area %r, VTK %r" % (what, m["total"]["wetted_area"], area))
            # Closed sets as they are; halves drawn on one side of y = 0 with
            # their mirror images.
            closed = [s for s in m["sets"] if s["closed"]]
            halves = [s for s in m["sets"] if s["half"]]
            if closed and not halves:
                vtk_volumes = closed_region_volumes(mesh)
            elif halves and not closed:
                vtk_volumes = closed_region_volumes(with_mirror_image(raw, m["tolerance"]["length"]))
            else:
                vtk_volumes = []
            if vtk_volumes and len(vtk_volumes) == len(closed + halves):
                measured_volumes += 1
                volume = sum(s["volume"] for s in closed + halves)
                failures.expect(close(volume, sum(vtk_volumes), 1e-9),
                                "%s: volume %r, VTK %r" % (what, volume, sum(vtk_volumes)))
            for i in CUT_AT:
                x, s = m["sections"]["x"][i], m["sections"]["area"][i]
                expected = section_area(mesh, x, m["tolerance"]["length"])
                failures.expect(close(s, expected, 1e-5) or abs(s - expected) < 1e-9,
                                "%s: S(%r) %r, VTK %r" % (what, x, s, expected))
        failures.expect(measured_volumes >= 3, "only %d files with closed sets that VTK sees as such" % measured_volumes)
    failures.finish()


if __name__ == "__main__":
    main()
