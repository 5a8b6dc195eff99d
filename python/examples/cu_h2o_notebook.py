# %% [markdown]
# # Copper in water at four ion activities
#
# A notebook in the percent format: Jupyter (with jupytext) and most editors
# open each `# %%` block as a cell; `python3 cu_h2o_notebook.py` runs it as a
# script. It reads the Cu-H2O example, draws its E-pH (Pourbaix) diagram and
# follows two boundaries as the activity of the dissolved copper changes:
# Cu / Cu2+ (where copper starts to dissolve) and Cu2+ / CuO (where the oxide
# starts to form). The data are those of the table: the NBS tables of
# chemical thermodynamic properties (Wagman et al. 1982).
#
# From the build tree:
#
#     PYTHONPATH=build/python MOLVEX_EXAMPLES=examples /usr/bin/python3 python/examples/cu_h2o_notebook.py

# %%
import os
import pathlib

import molvex

EXAMPLES = pathlib.Path(os.environ.get("MOLVEX_EXAMPLES", "/usr/share/doc/molvex/examples"))

diagram = molvex.read_table(EXAMPLES / "cu-h2o.csv")
print(diagram.phases)

# %% [markdown]
# The table opens as a three-dimensional diagram (mu(Cu), pH, E). An E-pH
# diagram has pH and E as its axes and mu(Cu) as the projection axis. In a
# notebook, `diagram` on the last line of a cell shows the picture.

# %%
E_PH = {"x": "pH", "y": "E", "z": "none", "projection": "mu(Cu)"}
diagram.choose(**E_PH)


# %%
def where_they_meet(diagram, *phases):
    """The equilibrium points where all of `phases` meet, each as a dict of
    the diagram's axes."""
    coordinates, meeting = diagram.points()
    return [dict(zip(diagram.axes, row)) for row, names in zip(coordinates, meeting)
            if set(phases) <= set(names)]


# %% [markdown]
# The table holds the ions Cu2+ and CuO2 2- at log a = -6; the log a that
# `choose` gives a phase is added to that, as on the phase settings tab.

# %%
print("log a(ions)   E of Cu/Cu2+ (V)   pH of Cu2+/CuO")
for log_a in (-6, -4, -2, 0):
    shift = log_a + 6
    diagram.choose(**E_PH, log_a={"Cu2+": shift, "CuO2 2-": shift})
    e = where_they_meet(diagram, "Cu", "Cu2+")[0]["E"]
    ph = where_they_meet(diagram, "Cu2+", "CuO")[0]["pH"]
    print(f"{log_a:11d}   {e:16.3f}   {ph:14.3f}")

# %% [markdown]
# The diagram with the ions at log a = -2, as a picture file. Without the
# caption: the table's caption names the activity the table holds (-6).

# %%
diagram.choose(**E_PH, log_a={"Cu2+": 4, "CuO2 2-": 4})
diagram.render("cu-h2o-ions-1e-2.png", caption=False)
