#!/usr/bin/env python3
"""Benchmarks of the Python module molvex.

1. Batch: the diagrams (from_entries + domains) of 1 000 ternary systems of
   made-up entries (python/examples/many_systems.py makes them), in systems
   per second on 1 and 2 threads and on a Dask LocalCluster of 1 and 2
   worker processes.
2. One diagram through the module against the same through the field's own
   ChemicalPotentialDiagram (python3-pymatgen), in the same run: construction
   plus domains, 3 and 4 elements with 246 phases. Skipped without the library.

  PYTHONPATH=build/python /usr/bin/python3 bench/python_module_bench.py [--systems N] [--no-dask]

docs/performance.md keeps the figures.
"""
import argparse
import itertools
import os
import pathlib
import random
import statistics
import sys
import time
import warnings

import molvex

EXAMPLES = pathlib.Path(__file__).resolve().parents[1] / "python" / "examples"
sys.path.insert(0, str(EXAMPLES))
import many_systems  # noqa: E402  (the example's systems and its two ways to run them)


def per_second(systems, run):
    start = time.perf_counter()
    results = run(systems)
    seconds = time.perf_counter() - start
    assert len(results) == len(systems)
    return len(systems) / seconds


def with_dask(systems, workers):
    """Systems per second on a LocalCluster, its start left out of the time."""
    # The worker processes import the example as the batches name it.
    os.environ["PYTHONPATH"] = os.pathsep.join(
        filter(None, [str(EXAMPLES), os.environ.get("PYTHONPATH")]))
    with many_systems.dask_client(workers) as client:
        many_systems.with_dask(client, systems[:20])  # warm up: imports on every worker
        return per_second(systems, lambda s: many_systems.with_dask(client, s))


def large_entries(elements, phases, seed=7):
    """`phases` entries of compositions of a few atoms of each element, with
    formation energies that leave many of them on the hull; the elements at 0."""
    rng = random.Random(seed)
    most = 9 if len(elements) == 3 else 5  # enough compositions for 246 phases
    amounts = [a for a in itertools.product(range(most), repeat=len(elements))
               if sum(1 for x in a if x) >= 2]
    rng.shuffle(amounts)
    entries = [({el: 1}, 0.0) for el in elements]
    for amount in amounts[:phases - len(elements)]:
        composition = {el: n for el, n in zip(elements, amount) if n}
        entries.append((composition, sum(amount) * rng.uniform(-2.5, -0.2)))
    return entries


def timed(run, repeats):
    times = []
    for _ in range(repeats):
        start = time.perf_counter()
        result = run()
        times.append(time.perf_counter() - start)
    return statistics.median(times), result


def against_library(repeats):
    try:
        from pymatgen.analysis.chempot_diagram import ChemicalPotentialDiagram
        from pymatgen.analysis.phase_diagram import PDEntry
        from pymatgen.core import Composition
    except ImportError:
        print("pymatgen is not installed: the comparison with its diagram is skipped")
        return
    warnings.filterwarnings("ignore")
    for elements in (["Li", "Fe", "O"], ["Li", "Fe", "P", "O"]):
        raw = large_entries(elements, 246)
        entries = [PDEntry(Composition(c), e) for c, e in raw]

        def through_module():
            diagram = molvex.from_entries(entries, elements=elements)
            if len(elements) == 4:
                diagram.choose(projection=4, phases=diagram.phases)
            return diagram.domains()

        def through_library():
            return ChemicalPotentialDiagram(entries, default_min_limit=-25).domains

        mine_s, mine = timed(through_module, repeats)
        theirs_s, theirs = timed(through_library, max(1, repeats // 3))
        same = set(mine) == set(theirs)
        print(f"{len(elements)} elements, {len(entries)} phases: module {mine_s * 1e3:.1f} ms, "
              f"library {theirs_s * 1e3:.1f} ms ({theirs_s / mine_s:.0f}x); "
              f"{len(mine)} stable phases, {'the same' if same else 'DIFFERENT'} phases")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--systems", type=int, default=1000)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--no-dask", action="store_true")
    args = parser.parse_args()
    print(f"molvex {molvex.__version__}, {os.cpu_count()} processors")

    systems = many_systems.ternary_systems(args.systems)
    many_systems.with_threads(systems[:20], 1)  # warm up: imports, first allocations
    for workers in (1, 2):
        rate = per_second(systems, lambda s: many_systems.with_threads(s, workers))
        print(f"{args.systems} ternary systems, {workers} thread(s): {rate:.0f} systems/s")
    if not args.no_dask:
        for workers in (1, 2):
            print(f"{args.systems} ternary systems, Dask LocalCluster of {workers} process(es): "
                  f"{with_dask(systems, workers):.0f} systems/s")
    against_library(args.repeats)


if __name__ == "__main__":
    main()
