"""The Python module against the command line and the field's Python library.

Run by CTest with PYTHONPATH at the built module, MOLVEX_CLI at molvex-cli
and MOLVEX_EXAMPLES at examples/. What the module computes must be what the
command line computes for the same choices, number for number: both read
`--format json`, whose numbers read back as the same doubles.
"""
import json
import os
import pathlib
import random
import runpy
import subprocess
import sys
import threading
import types
import warnings

import numpy
import pytest

molvex = pytest.importorskip("molvex")

CLI = os.environ.get("MOLVEX_CLI", "molvex-cli")
EXAMPLES = pathlib.Path(os.environ.get("MOLVEX_EXAMPLES", pathlib.Path(__file__).parents[2] / "examples"))
DIFFERENTIAL = pathlib.Path(__file__).parents[1] / "differential" / "pymatgen_domains_test.py"


def cli(*args, check=True):
    result = subprocess.run([CLI, *map(str, args)], capture_output=True, text=True)
    if check and result.returncode != 0:
        raise AssertionError(f"molvex-cli {' '.join(map(str, args))}: {result.stderr}")
    return result


def cli_json(command, table, *options):
    return json.loads(cli(command, table, "--format", "json", *options).stdout)


def generated_table(folder, components, phases, seed):
    """A data table of made-up phases with whole-number coefficients, eV axes."""
    rng = random.Random(seed)
    labels = [f"mu(E{k})" for k in range(components)]
    lines = ["Version,3", f"Dimension,{components}", "T,298.15", "Tvariability,0",
             f"DiagramName,generated {seed}", "AxisType," + ",".join(["eV"] * components),
             "AxisLabel," + ",".join(labels),
             "CompositionLabel," + ",".join(f"E{k}" for k in range(components)),
             "LowerLimit," + ",".join(["-10"] * components),
             "UpperLimit," + ",".join(["0"] * components)]
    for k in range(components):
        lines.append(f"Phase,E{k}," + ",".join("1" if i == k else "0" for i in range(components))
                     + ",0")
    for p in range(phases):
        amounts = [rng.randint(0, 3) for _ in range(components)]
        if sum(1 for a in amounts if a) < 2:
            amounts[0], amounts[1] = 1, 1
        energy = -rng.uniform(0.5, 3.0) * sum(amounts) * 96.485
        lines.append(f"Phase,P{p}," + ",".join(map(str, amounts)) + f",{energy:.3f}")
    path = pathlib.Path(folder) / f"generated-{components}-{seed}.csv"
    path.write_text("\n".join(lines) + "\n")
    return path


# ------------------------------------------------------------ reading tables


@pytest.mark.parametrize("name,components", [("fe-o.csv", 2), ("fe-cr-o.csv", 3), ("fe-o-t.csv", 2)])
def test_read_table_reads_the_examples(name, components):
    diagram = molvex.read_table(EXAMPLES / name)
    assert f"{components} components" in repr(diagram)
    assert len(diagram.axes) == components
    summary = cli("check", EXAMPLES / name).stdout
    assert diagram.phases and all(phase in summary for phase in diagram.phases)


def test_read_table_refuses_with_the_programs_message(tmp_path):
    # The reader's message and its place, as `molvex-cli check` prints them.
    table = tmp_path / "huge.csv"
    table.write_text((EXAMPLES / "fe-o.csv").read_text().replace("-251", "1e308"))
    expected = cli("check", table, check=False).stderr.strip()
    with pytest.raises(ValueError) as refused:
        molvex.read_table(table)
    assert str(refused.value) == expected
    with pytest.raises(OSError, match="cannot read"):
        molvex.read_table(tmp_path / "missing.csv")
    with pytest.raises(ValueError, match="unknown encoding 'no-such-code-page'"):
        molvex.read_table(EXAMPLES / "fe-o.csv", encoding="no-such-code-page")


def test_read_table_decodes_a_code_page_and_warns_of_bytes_that_are_not_utf8(tmp_path):
    table = tmp_path / "cp1252.csv"
    text = (EXAMPLES / "fe-o.csv").read_text().replace("Fe-O system", "Fe-O système")
    table.write_bytes(text.encode("cp1252"))
    with pytest.warns(UserWarning, match="is not UTF-8"):
        molvex.read_table(table)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert "Fe-O système" in repr(molvex.read_table(table, encoding="cp1252"))


# ------------------------------------------------------------ choices

CHOICES = [
    # (table, choose() keywords, the same choices as options of the command line)
    ("fe-o.csv", {}, []),
    ("fe-cr-o.csv", {}, []),
    ("fe-cr-o.csv", {"x": "mu(Cr)", "y": 1}, ["--x", "mu(Cr)", "--y", "1"]),
    ("fe-cr-o.csv", {"cuts": [(0, 0, 1, 0, -70)]}, ["--cut", "0,0,1,0=-70"]),
    ("fe-cr-o.csv", {"z": "none", "parameters": {"log a(O2)": -40}},
     ["--z", "none", "--param", "log a(O2)=-40"]),
    ("fe-o.csv", {"log_a": {"FeO": -2.5}, "exclude": ["Fe3O4"]},
     ["--log-a", "FeO=-2.5", "--exclude", "Fe3O4"]),
    ("fe-o-t.csv", {"temperature": 1000}, ["--T", "1000"]),
    ("fe-o-t.csv", {"temperature_axis": "T", "labels": {"log a(O2)": "RTln p(O2)"}},
     ["--t-axis", "T", "--label", "log a(O2)=RTln p(O2)"]),
    ("fe-o-t.csv", {"temperature_axis": "1/T"}, ["--t-axis", "1/T"]),
]


@pytest.mark.parametrize("table,keywords,options", CHOICES)
def test_points_domains_and_report_equal_the_command_line(table, keywords, options):
    diagram = molvex.read_table(EXAMPLES / table).choose(**keywords)
    coordinates, phases = diagram.points()
    expected = cli_json("points", EXAMPLES / table, *options)
    assert diagram.axes == [axis["label"] for axis in expected["axes"]]
    assert coordinates.dtype == numpy.float64
    assert coordinates.shape == (len(expected["points"]), len(expected["axes"]))
    assert coordinates.tolist() == [p["coordinates"] for p in expected["points"]]
    assert phases == [p["phases"] for p in expected["points"]]

    domains = diagram.domains()
    expected = cli_json("domains", EXAMPLES / table, *options)["phases"]
    assert list(domains) == [phase["name"] for phase in expected]
    assert [v.tolist() for v in domains.values()] == [phase["vertices"] for phase in expected]

    assert diagram.report() == cli("report", EXAMPLES / table, *options).stdout


def test_generated_systems_with_a_projection_axis_equal_the_command_line(tmp_path):
    for components, seed in ((3, 11), (4, 12), (4, 13)):
        table = generated_table(tmp_path, components, 20, seed)
        options = ["--w", "4"] if components == 4 else []
        diagram = molvex.read_table(table)
        if components == 4:
            diagram.choose(projection=4)
        coordinates, phases = diagram.points()
        expected = cli_json("points", table, *options)["points"]
        assert coordinates.tolist() == [p["coordinates"] for p in expected]
        assert phases == [p["phases"] for p in expected]
        expected = cli_json("domains", table, *options)["phases"]
        assert {name: v.tolist() for name, v in diagram.domains().items()} == {
            phase["name"]: phase["vertices"] for phase in expected}


REFUSALS = [
    # (table, keywords, options of the command line or None, the message when
    # the command line words it otherwise)
    ("fe-cr-o.csv", {"x": 1, "y": 1}, ["--x", "1", "--y", "1"], None),
    ("fe-cr-o.csv", {"cuts": [(0, 0, 0, 0, 1)]}, ["--cut", "0,0,0,0=1"], None),
    ("fe-o.csv", {"log_a": {"FeO": 1e308}}, ["--log-a", "FeO=1e308"], None),
    ("fe-o.csv", {"temperature_axis": "T"}, None,
     "a temperature axis needs temperature-dependent data (Tvariability 1 or 2)"),
    ("fe-o.csv", {"x": "mu(Cu)"}, None, "no axis 'mu(Cu)'"),
    ("fe-o.csv", {"phases": ["FeO", "Cu"]}, None, "no phase 'Cu'"),
    ("fe-o.csv", {"labels": {"mu(Cu)": "x"}}, None, "no axis 'mu(Cu)' to label"),
    ("fe-o.csv", {"temperature_axis": "warm"}, None,
     "temperature_axis takes None, 'T' or '1/T', not 'warm'"),
    ("fe-cr-o.csv", {"cuts": [(1, 0, 0, 0, -50)] * 3}, None, "at most two cut planes"),
    ("fe-cr-o.csv", {"cuts": [(1, 0, 0, -50)]}, None,
     "a cut plane takes five numbers (a, b, c, d, const): a X + b Y + c Z + d W = const"),
]


@pytest.mark.parametrize("table,keywords,options,message", REFUSALS)
def test_choose_refuses_with_the_programs_message_and_keeps_the_diagram(
        table, keywords, options, message):
    if options is not None:
        result = cli("points", EXAMPLES / table, *options, check=False)
        assert result.returncode == 2
        # The program's message, without the tool's name where the tool adds it.
        message = result.stderr.strip().removeprefix("molvex-cli: ")
    diagram = molvex.read_table(EXAMPLES / table)
    before = diagram.points()[0]
    with pytest.raises(ValueError) as refused:
        diagram.choose(**keywords)
    assert str(refused.value) == message
    assert numpy.array_equal(diagram.points()[0], before)


def test_an_empty_diagram_warns():
    diagram = molvex.read_table(EXAMPLES / "fe-cr-o.csv").choose(cuts=[(0, 0, 1, 0, 10)])
    with pytest.warns(UserWarning, match="the diagram is empty"):
        coordinates, phases = diagram.points()
    assert coordinates.shape == (0, 3) and phases == []


# ------------------------------------------------------------ pictures

MAGIC = {".png": b"\x89PNG", ".svg": b"<?xml", ".pdf": b"%PDF", ".emf": b"\x01\x00\x00\x00",
         ".jpg": b"\xff\xd8", ".bmp": b"BM"}


def test_render_writes_each_format_and_refuses_what_it_cannot_write(tmp_path):
    diagram = molvex.read_table(EXAMPLES / "fe-cr-o.csv").view(azimuth=30, elevation=20)
    for suffix, magic in MAGIC.items():
        path = tmp_path / f"fe-cr-o{suffix}"
        diagram.render(path, size=(400, 300))
        assert path.read_bytes().startswith(magic), suffix
    with pytest.raises(ValueError, match="cannot tell the image format"):
        diagram.render(tmp_path / "fe-cr-o.gif")
    with pytest.raises(OSError):
        diagram.render(tmp_path / "no-such-folder" / "fe-cr-o.png")
    with pytest.raises(ValueError, match="size takes"):
        diagram.render(tmp_path / "big.png", size=(0, 300))
    assert not (tmp_path / "fe-cr-o.gif").exists()


def test_svg_is_the_command_lines_picture(tmp_path):
    diagram = molvex.read_table(EXAMPLES / "fe-o.csv")
    out = tmp_path / "fe-o.svg"
    cli("render", EXAMPLES / "fe-o.csv", "-o", out)
    assert diagram.svg() == out.read_text()
    assert diagram._repr_svg_() == diagram.svg()


# ------------------------------------------------------------ entries


class Entry:
    """An entry object as the field's libraries make them: composition and energy."""

    def __init__(self, composition, energy, entry_id=None):
        self.composition = composition
        self.energy = energy
        self.entry_id = entry_id


ENTRIES = [
    {"@class": "PDEntry", "composition": {"Li": 2}, "energy": -3.8178, "name": "Li-ref"},
    {"composition": {"O": 2}, "energy": -9.896},
    {"@class": "ComputedEntry", "composition": {"Li": 2, "O": 1}, "energy": -14.3,
     "correction": -0.1, "entry_id": "id-1"},
    {"composition": {"Li": 2, "O": 2}, "energy": -16.2},
    {"composition": {"Li": 1, "O": 2}, "energy": -12.1},
]


def test_from_entries_takes_dicts_and_objects_as_the_import_takes_files(tmp_path):
    entries_file = tmp_path / "entries.json"
    entries_file.write_text(json.dumps(ENTRIES))
    table = tmp_path / "table.csv"
    cli("import", entries_file, "-o", table, "--limits", "-10,0")
    expected = {p["name"]: p["vertices"] for p in cli_json("domains", table)["phases"]}

    objects = [Entry({"Li": 2}, -3.8178), Entry({"O": 2}, -9.896),
               Entry({"Li": 2, "O": 1}, -14.4, "id-1"), Entry({"Li": 2, "O": 2}, -16.2),
               Entry({"Li": 1, "O": 2}, -12.1)]
    for entries in (ENTRIES, objects, iter(ENTRIES[:2] + objects[2:])):
        domains = molvex.from_entries(entries, limits=(-10, 0)).domains()
        assert {name: v.tolist() for name, v in domains.items()} == expected


def test_from_entries_refuses_with_the_imports_message(tmp_path):
    bad = ENTRIES[:2] + [{"composition": {"Xx": 1}, "energy": -1}]
    entries_file = tmp_path / "bad.json"
    entries_file.write_text(json.dumps(bad))
    expected = cli("import", entries_file, check=False).stderr.strip()
    with pytest.raises(ValueError) as refused:
        molvex.from_entries(bad)
    assert str(refused.value) == expected
    with pytest.raises(TypeError, match="entry 1 is neither"):
        molvex.from_entries([ENTRIES[0], 42])


def test_from_entries_equals_the_libraries_own_diagram():
    pytest.importorskip("pymatgen.analysis.chempot_diagram")
    # The differential script's own entries and helpers, run as a module.
    library = types.SimpleNamespace(**runpy.run_path(str(DIFFERENTIAL)))
    warnings.filterwarnings("ignore")
    for system in library.COMPOUNDS:
        entries = library.make_entries(system)
        elements = system.split("-")
        diagram = molvex.from_entries(entries, elements=elements)
        if len(elements) == 4:
            # Phases without the projection axis's element start unchecked,
            # as in the window: name them all.
            diagram.choose(projection=4, phases=diagram.phases)
        mine = {name: v.tolist() for name, v in diagram.domains().items()}
        theirs = library.library_domains(library.formal_entries(entries), diagram.axes)
        assert library.compare(system, theirs, mine) == []


# ------------------------------------------------------------ threads


def test_diagrams_on_several_threads_give_what_each_gives_alone(tmp_path):
    tables = [generated_table(tmp_path, 4, 40, seed) for seed in range(21, 25)]
    alone = {}
    for table in tables:
        diagram = molvex.read_table(table).choose(projection=4)
        alone[table] = (diagram.points()[0].tolist(), diagram.svg(size=(300, 200)))

    results, failures = {}, []

    def compute(table):
        try:
            diagram = molvex.read_table(table).choose(projection=4)
            results[table] = (diagram.points()[0].tolist(), diagram.svg(size=(300, 200)))
        except Exception as error:  # reported below, with the table
            failures.append((table, error))

    threads = [threading.Thread(target=compute, args=(t,)) for t in tables * 2]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert failures == []
    assert results == alone

    # One diagram shared by threads computes once and gives each the same.
    shared = molvex.read_table(tables[0]).choose(projection=4)
    seen = []
    threads = [threading.Thread(target=lambda: seen.append(shared.points()[0].tolist()))
               for _ in range(4)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    assert seen == [alone[tables[0]][0]] * 4


def test_a_fresh_interpreter_makes_its_first_arrays_on_several_threads():
    # The first array of a process, made on two threads at once, once left
    # both waiting for each other.
    script = (
        "import concurrent.futures, molvex\n"
        f"entries = {ENTRIES!r}\n"
        "with concurrent.futures.ThreadPoolExecutor(4) as pool:\n"
        "    found = list(pool.map(lambda _: len(molvex.from_entries(entries).domains()), range(8)))\n"
        "print(found)\n")
    result = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                            timeout=120)
    assert result.returncode == 0, result.stderr
    found = json.loads(result.stdout)
    assert len(found) == 8 and len(set(found)) == 1 and found[0] > 0
