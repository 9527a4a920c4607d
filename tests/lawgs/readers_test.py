#!/usr/bin/env python3
"""lawgs export loaded by established readers from Debian's packages: VTK's
Python module (python3-vtk9) reads the legacy and XML VTK multiblocks, the
PLOT3D and the Tecplot files; meshio (python3-meshio) reads the STL and OBJ
files. Each must
hold the placed points of every copy, as derived by hand."""
import os

from lawgs_test_support import arguments, CORVEL_BY_HAND, FOREIGN_BY_HAND, Failures, Scratch, run_lawgs, skip

try:
    import vtk
except ImportError:
    skip("VTK's Python module is not installed (Debian: python3-vtk9)")
try:
    import meshio
except ImportError:
    skip("meshio is not installed (Debian: python3-meshio)")


def blocks_of(multiblock):
    names = []
    for b in range(multiblock.GetNumberOfBlocks()):
        grid = multiblock.GetBlock(b)
        meta = multiblock.GetMetaData(b)
        name = meta.Get(vtk.vtkCompositeDataSet.NAME()) if meta is not None else None
        points = [tuple(grid.GetPoint(i)) for i in range(grid.GetNumberOfPoints())]
        names.append((name, grid.GetDimensions(), points))
    return names


def expect_grids(failures, what, blocks, by_hand, named=True):
    failures.expect(len(blocks) == len(by_hand), "%s: %d grids, expected %d" % (what, len(blocks), len(by_hand)))
    for (name, dims, points), (e_name, e_points_per_line, e_lines, e_points) in zip(blocks, by_hand):
        if named:
            failures.expect(name == e_name, "%s: grid named %r, expected %r" % (what, name, e_name))
        failures.expect(tuple(dims) == (e_points_per_line, e_lines, 1), "%s %s: dimensions %s" % (what, e_name, dims))
        failures.expect(points == [tuple(map(float, p)) for p in e_points], "%s %s: points %s" % (what, e_name, points))


def main():
    args = arguments()
    failures = Failures()
    vtk.vtkObject.GlobalWarningDisplayOff()
    with Scratch() as scratch:
        for fixture, by_hand in (("foreign.wgs", FOREIGN_BY_HAND), ("corvel.wgs", CORVEL_BY_HAND)):
            source = os.path.join(args.fixtures, fixture)
            out = {f: scratch.file(fixture + "." + f) for f in ("vtk", "vtm", "plot3d", "tecplot", "stl", "obj")}
            for f, path in out.items():
                run_lawgs(args.lawgs, "export", "--to=" + f, source, "-o", path)

            reader = vtk.vtkGenericDataObjectReader()
            reader.SetFileName(out["vtk"])
            reader.Update()
            expect_grids(failures, fixture + " vtk", blocks_of(reader.GetOutput()), by_hand)

            # The .vtm names a .vts file per copy, beside it.
            vtm = vtk.vtkXMLMultiBlockDataReader()
            vtm.SetFileName(out["vtm"])
            vtm.Update()
            expect_grids(failures, fixture + " vtm", blocks_of(vtm.GetOutput()), by_hand)

            plot3d = vtk.vtkMultiBlockPLOT3DReader()
            plot3d.SetXYZFileName(out["plot3d"])
            plot3d.SetBinaryFile(0)
            plot3d.SetMultiGrid(1)
            plot3d.SetHasByteCount(0)
            plot3d.SetIBlanking(0)
            plot3d.SetTwoDimensionalGeometry(0)
            plot3d.Update()
            expect_grids(failures, fixture + " plot3d", blocks_of(plot3d.GetOutput()), by_hand, named=False)

            tecplot = vtk.vtkTecplotReader()
            tecplot.SetFileName(out["tecplot"])
            tecplot.Update()
            expect_grids(failures, fixture + " tecplot", blocks_of(tecplot.GetOutput()), by_hand)

            # meshio merges the STL's corners into points: every corner is a
            # grid point, and every point of a grid with a quadrilateral is a corner.
            stl = meshio.read(out["stl"])
            corners = {tuple(map(float, p)) for p in stl.points}
            grid_points = {tuple(map(float, p)) for _, per_line, lines, pts in by_hand
                           if per_line > 1 and lines > 1 for p in pts}
            failures.expect(corners == grid_points, "%s stl: corners %s" % (fixture, sorted(corners)))
            triangles = sum(len(c.data) for c in stl.cells if c.type == "triangle")
            expected_triangles = {"foreign.wgs": 2, "corvel.wgs": 17}[fixture]
            failures.expect(triangles == expected_triangles, "%s stl: %d triangles" % (fixture, triangles))

            obj = meshio.read(out["obj"])
            all_points = [tuple(map(float, p)) for _, _, _, pts in by_hand for p in pts]
            failures.expect([tuple(map(float, p)) for p in obj.points] == all_points, "%s obj: points" % fixture)
            faces = sum(len(c.data) for c in obj.cells if c.type == "triangle")
            failures.expect(faces == expected_triangles, "%s obj: %d triangles" % (fixture, faces))
    failures.finish()


if __name__ == "__main__":
    main()
