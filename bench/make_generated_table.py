#!/usr/bin/env python3
"""Writes a data table of the benchmarks' kind of generated system.

The recipe of tests/support/generated_systems.cpp: `dimension` components,
every one on an axis, the pure components at 0 kJ/mol and random compounds on
a strictly convex formation energy plus a little noise, so that nearly every
phase has a region. Python's generator draws other numbers than the C++ one,
so the table is of the same kind, not the same system; a seed gives the same
table every time.

    bench/make_generated_table.py 4 246 > /tmp/gen-4d-246.csv
    build/bin/molvex-cli points /tmp/gen-4d-246.csv --w 4 --seed 1 --timing
"""
import math
import random
import sys

MIXING_ENERGY = 100.0
RELATIVE_NOISE = 0.02


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make_generated_table.py DIMENSION PHASES [SEED]")
    dimension, phases = int(sys.argv[1]), int(sys.argv[2])
    uniform = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20240601).random
    names = "ABCD"[:dimension]
    rows = [
        f"Generated {dimension}D with {phases} phases",
        "Version,3",
        f"Dimension,{dimension}",
        "T,298.15",
        "Tvariability,0",
        f"DiagramName,Generated {dimension}D with {phases} phases",
        "AxisType," + ",".join(["kJ"] * dimension),
        "AxisLabel," + ",".join(f"mu({n})" for n in names),
        "CompositionLabel," + ",".join(names),
        "LowerLimit," + ",".join(["-110"] * dimension),
        "UpperLimit," + ",".join(["10"] * dimension),
    ]
    for i, name in enumerate(names):
        rows.append(f"Phase,{name}," + ",".join("1" if j == i else "0" for j in range(dimension)) + ",0")
    spacing = phases ** (-1.0 / (dimension - 1))
    noise = RELATIVE_NOISE * MIXING_ENERGY * spacing * spacing
    for p in range(dimension, phases):
        x = [-math.log(1 - uniform()) for _ in range(dimension)]
        total = sum(x)
        x = [xi / total for xi in x]
        atoms = 1 + math.floor(uniform() * 4)
        formation = MIXING_ENERGY / 2 * (sum(xi * xi for xi in x) - 1)
        energy = atoms * (formation + noise * (2 * uniform() - 1))
        coef = ",".join(f"{atoms * xi:.6g}" for xi in x)
        rows.append(f"Phase,P{p + 1},{coef},{energy:.6g}")
    sys.stdout.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
