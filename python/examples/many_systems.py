#!/usr/bin/env python3
"""The diagrams of many chemical systems at once, with the molvex module.

Each system is a list of entries (here made up: the elements and a few
compounds with random formation energies; in practice the entries of a
computed database). For each system the script builds the diagram with
molvex.from_entries, computes the region of every stable phase and keeps a
small summary: the stable phases and the number of vertices of each region.

Two ways to spread the systems over processors:

  concurrent.futures   threads on one machine: molvex computes without the
                       GIL, so the threads run side by side
  dask                 a Dask cluster (a LocalCluster here; give a scheduler's
                       address to use a cluster of many machines)

Run it from the build tree:

  PYTHONPATH=build/python /usr/bin/python3 python/examples/many_systems.py --systems 200 --workers 2
  PYTHONPATH=build/python /usr/bin/python3 python/examples/many_systems.py --dask --workers 2
  PYTHONPATH=build/python /usr/bin/python3 python/examples/many_systems.py --dask --scheduler tcp://host:8786
"""
import argparse
import concurrent.futures
import contextlib
import itertools
import random
import time

import molvex

ELEMENTS = ["Li", "Na", "K", "Mg", "Ca", "Sr", "Ba", "Ti", "V", "Cr", "Mn", "Fe", "Co", "Ni",
            "Cu", "Zn", "Al", "Si", "P", "S", "O", "N", "F", "Cl"]


def ternary_systems(count, seed=1):
    """The first `count` ternary systems of ELEMENTS, each as (elements, seed)."""
    combinations = itertools.combinations(ELEMENTS, 3)
    return [(list(elements), seed + k) for k, elements in zip(range(count), combinations)]


def made_up_entries(elements, seed):
    """Entries of a chemical system as the entry files give them: each element
    at 0 eV per atom (and a higher polymorph), and compounds of small whole
    amounts with formation energies from -3 to 0.5 eV per atom."""
    rng = random.Random(seed)
    entries = []
    for element in elements:
        entries.append({"composition": {element: 1}, "energy": 0.0})
        entries.append({"composition": {element: 2}, "energy": 0.2})
    amounts = [a for a in itertools.product(range(4), repeat=len(elements)) if sum(
        1 for x in a if x) >= 2]
    for amount in rng.sample(amounts, min(12, len(amounts))):
        atoms = sum(amount)
        composition = {el: n for el, n in zip(elements, amount) if n}
        entries.append({"composition": composition,
                        "energy": atoms * rng.uniform(-3.0, 0.5)})
    return entries


def summarise(system):
    """The diagram of one system: its stable phases and their vertex counts."""
    elements, seed = system
    diagram = molvex.from_entries(made_up_entries(elements, seed), elements=elements)
    domains = diagram.domains()
    return "-".join(elements), {name: len(vertices) for name, vertices in domains.items()}


def with_threads(systems, workers):
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(summarise, systems))


def summarise_batch(batch):
    return [summarise(system) for system in batch]


@contextlib.contextmanager
def dask_client(workers, scheduler=None):
    """A Dask client: of the scheduler at `scheduler`, or of a LocalCluster of
    `workers` processes with one thread each (the systems are independent,
    and each worker imports molvex once)."""
    # Imported here: the threads need no Dask.
    from dask.distributed import Client, LocalCluster

    if scheduler:
        with Client(scheduler) as client:
            yield client
        return
    with LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


def with_dask(client, systems):
    # A few batches per worker thread keep the scheduler's share small against
    # systems that take a millisecond or two each, and the load even.
    threads = sum(client.nthreads().values())
    size = max(1, -(-len(systems) // (threads * 4)))
    batches = [systems[i:i + size] for i in range(0, len(systems), size)]
    futures = client.map(summarise_batch, batches)
    return [summary for batch in client.gather(futures) for summary in batch]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--systems", type=int, default=200, help="how many ternary systems")
    parser.add_argument("--workers", type=int, default=2, help="threads or Dask workers")
    parser.add_argument("--dask", action="store_true", help="compute on a Dask cluster")
    parser.add_argument("--scheduler", help="a Dask scheduler's address (default: a LocalCluster)")
    args = parser.parse_args()

    systems = ternary_systems(args.systems)
    start = time.perf_counter()
    if args.dask:
        with dask_client(args.workers, args.scheduler) as client:
            start = time.perf_counter()
            results = with_dask(client, systems)
            seconds = time.perf_counter() - start
    else:
        results = with_threads(systems, args.workers)
        seconds = time.perf_counter() - start
    for name, phases in results[:5]:
        print(f"{name}: {len(phases)} stable phases: {', '.join(sorted(phases))}")
    print(f"{len(results)} systems in {seconds:.2f} s ({len(results) / seconds:.0f} systems/s, "
          f"{args.workers} {'Dask workers' if args.dask else 'threads'})")


if __name__ == "__main__":
    main()
