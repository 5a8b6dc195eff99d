#!/usr/bin/env python3
"""The entry import and the domains command against the field's Python library.

For a binary, a ternary and a quaternary system this script makes entries of
every kind the import reads (PDEntry, ComputedEntry with energy adjustments,
ComputedStructureEntry with a structure), writes them as the library writes
them, builds the library's ChemicalPotentialDiagram from the same entries and
compares its domains with `molvex-cli import` + `molvex-cli domains`: the same
stable phases and the same vertices to 1e-6 eV, with formal and with absolute
chemical potentials.

Usage: pymatgen_domains_test.py MOLVEX_CLI
Exits 77 (skipped) when python3-pymatgen is not installed.
"""
import json
import os
import subprocess
import sys
import tempfile
import warnings

try:
    from pymatgen.analysis.chempot_diagram import ChemicalPotentialDiagram
    from pymatgen.analysis.phase_diagram import PDEntry
    from pymatgen.core import Composition, Lattice, Structure
    from pymatgen.entries.computed_entries import (
        ComputedEntry,
        ComputedStructureEntry,
        ConstantEnergyAdjustment,
        CompositionEnergyAdjustment,
    )
except ImportError as error:
    print(f"SKIPPED: python3-pymatgen is not installed ({error}); "
          "scripts/install-deps.sh installs it")
    sys.exit(77)

warnings.filterwarnings("ignore")
TOLERANCE = 1e-6
LIMIT = -25  # whole: the library of this Debian release stores its limits as integers

# Elemental energies in eV per atom (absolute, as a computed database gives
# them), and formation energies in eV per atom of the compounds. Some
# compounds lie above the hull and have no domain; Li and Fe have a second,
# higher polymorph.
REFERENCES = {"Li": -1.9089, "Fe": -8.3117, "O": -4.9480, "P": -5.4133}
COMPOUNDS = {
    "Li-O": {"Li2O": -2.0702, "Li2O2": -1.6631, "LiO2": -1.0012, "Li3O": -1.2},
    "Li-Fe-O": {
        "Li2O": -2.0702, "Li2O2": -1.6631, "FeO": -1.5521, "Fe3O4": -1.6915,
        "Fe2O3": -1.7301, "LiFeO2": -1.8612, "Li5FeO4": -1.9527, "LiFe5O8": -1.7452,
        "Li2FeO3": -1.55,
    },
    "Li-Fe-P-O": {
        "Li2O": -2.0702, "Li2O2": -1.6631, "FeO": -1.5521, "Fe3O4": -1.6915,
        "Fe2O3": -1.7301, "LiFeO2": -1.8612, "P2O5": -2.0105, "Li3PO4": -2.6402,
        "FePO4": -2.1033, "LiFePO4": -2.4306, "Fe2P": -0.5213, "Li3P": -0.7981,
        "FeP": -0.4102, "Fe3(PO4)2": -2.2101, "LiPO3": -2.35,
    },
}


def structure_of(composition):
    """A made-up structure of the composition: the import needs none of it."""
    species = [str(el) for el, amount in composition.items() for _ in range(int(amount))]
    coords = [[i / len(species), 0.5, 0.5] for i in range(len(species))]
    return Structure(Lattice.cubic(3.0 * len(species)), species, coords)


def make_entries(system):
    """Entries of every kind with total energies; the corrections are part of them."""
    elements = system.split("-")
    entries = []
    for el in elements:
        entries.append(PDEntry(Composition({el: 2}), 2 * REFERENCES[el], name=f"{el}-ref"))
    entries.append(PDEntry(Composition({"Li": 1}), REFERENCES["Li"] + 0.02, name="Li-hcp"))
    if "Fe" in elements:
        entries.append(ComputedEntry(Composition({"Fe": 4}), 4 * REFERENCES["Fe"] + 0.4))
    for k, (formula, formation) in enumerate(COMPOUNDS[system].items()):
        composition = Composition(formula) * (1 + k % 2)  # some as two formula units
        total = sum(REFERENCES[str(el)] * amount for el, amount in composition.items())
        total += formation * composition.num_atoms
        if k % 3 == 0:
            entries.append(PDEntry(composition, total, name=formula))
        elif k % 3 == 1:
            adjustments = [ConstantEnergyAdjustment(-0.25), CompositionEnergyAdjustment(
                -0.1, composition.num_atoms, name="per atom")]
            raw = total + 0.25 + 0.1 * composition.num_atoms
            entries.append(ComputedEntry(composition, raw, energy_adjustments=adjustments,
                                         entry_id=f"id-{k}"))
        else:
            entries.append(ComputedStructureEntry(structure_of(composition), total - 0.5,
                                                  correction=0.5, entry_id=f"id-{k}"))
    return entries


def formal_entries(entries):
    """The same entries with formation energies: the elements at 0."""
    formal = []
    for entry in entries:
        shift = sum(REFERENCES[str(el)] * amount for el, amount in entry.composition.items())
        formal.append(PDEntry(entry.composition, entry.energy - shift))
    return formal


def unique(points):
    kept = []
    for p in points:
        if not any(max(abs(a - b) for a, b in zip(p, q)) <= TOLERANCE for q in kept):
            kept.append(list(p))
    return kept


def compare(label, expected, actual):
    problems = []
    if set(expected) != set(actual):
        problems.append(f"{label}: stable phases differ: library {sorted(expected)}, "
                        f"Molvex {sorted(actual)}")
    for name in sorted(set(expected) & set(actual)):
        mine, theirs = unique(actual[name]), unique(expected[name])
        for kind, source, target in (("library", theirs, mine), ("Molvex", mine, theirs)):
            for p in source:
                distance = min(max(abs(a - b) for a, b in zip(p, q)) for q in target)
                if distance > TOLERANCE:
                    problems.append(f"{label}: {name}: the {kind} vertex {p} is "
                                    f"{distance:.3g} eV from every vertex of the other")
    return problems


def molvex_domains(cli, folder, entries_file, system, absolute):
    table = os.path.join(folder, f"{system}-{'absolute' if absolute else 'formal'}.csv")
    command = [cli, "import", entries_file, "-o", table]
    if absolute:
        command += ["--absolute", "--limits", f"{LIMIT},0"]
    subprocess.run(command, check=True, capture_output=True)
    axes = []
    if system.count("-") == 3:
        # The fourth element is the projection axis; phases without it start
        # unchecked there, as in the window, so every phase is named.
        with open(table) as f:
            names = [line.split(",")[1] for line in f if line.startswith("Phase,")]
        axes = ["--w", "4", "--phases", ",".join(names)]
    out = subprocess.run([cli, "domains", table, "--format", "json", "--seed", "1"] + axes,
                         check=True, capture_output=True, text=True).stdout
    data = json.loads(out)
    labels = [axis["label"] for axis in data["axes"]]
    return labels, {phase["name"]: phase["vertices"] for phase in data["phases"]}


def library_domains(entries, labels):
    diagram = ChemicalPotentialDiagram(entries, default_min_limit=LIMIT)
    order = [labels.index(f"mu({el})") for el in diagram.elements]
    result = {}
    for name, vertices in diagram.domains.items():
        result[name] = [[0.0] * len(order) for _ in vertices]
        for row, vertex in zip(result[name], vertices):
            for k, value in zip(order, vertex):
                row[k] = float(value)
    return result


def main():
    cli = sys.argv[1]
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for system in COMPOUNDS:
            entries = make_entries(system)
            entries_file = os.path.join(folder, f"{system}.json")
            with open(entries_file, "w") as f:
                json.dump([e.as_dict() for e in entries], f)
            for absolute in (False, True):
                labels, mine = molvex_domains(cli, folder, entries_file, system, absolute)
                library_entries = entries if absolute else formal_entries(entries)
                theirs = library_domains(library_entries, labels)
                label = f"{system} {'absolute' if absolute else 'formal'}"
                found = compare(label, theirs, mine)
                problems += found
                print(f"{label}: {len(theirs)} stable phases, "
                      f"{sum(len(unique(v)) for v in theirs.values())} vertices: "
                      f"{'differ' if found else 'the same'}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
