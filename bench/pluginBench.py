#!/usr/bin/env python3
"""Times calls through qn.plugin over the fakes, beside an empty built-in of
the same calling convention and the same platform call made directly in C++;
then the error paths, what a mapped exception allocates, and the import.
Prints figures; asserts nothing.

    PYTHONPATH=build/release/python python3 bench/pluginBench.py

The fakes and the plugintest module come with the tests (QN_BUILD_TESTS).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "python", "tests"))

import qn  # noqa: E402
import qn.plugin as p  # noqa: E402
import qnfakes  # noqa: E402
import plugintest  # noqa: E402
from qnPyTestSupport import heapUse  # noqa: E402
from qnBindBench import importMilliseconds, nanoseconds  # noqa: E402

NUMBER = 200000  # as nanoseconds() times by default


def keptPerException(raiseOne, count=2000):
    """Interpreter blocks and C heap bytes each caught exception keeps alive."""
    kept = []
    blocks, heap = heapUse()
    for _ in range(count):
        try:
            raiseOne()
        except Exception as e:  # noqa: BLE001 - the mapped exception, whatever its class
            kept.append(e)
    blocksAfter, heapAfter = heapUse()
    return (blocksAfter - blocks) / count, (heapAfter - heap) / count


def main():
    qnfakes.setLogging(False)
    value, control = qnfakes.new("IBaseValue", "v"), qnfakes.new("IAccessControl", "c")
    engine, typed = qnfakes.new("IScriptEngine", "e"), qnfakes.new("ITypeValue", "t")
    caps, real = qnfakes.new("IDMSystemCaps", "caps"), qn.newLocation("double *")
    cellView, lib, cell = qnfakes.new("ICellView", "cv"), qnfakes.new("ILib", "lib"), qnfakes.new("ICell", "cell")
    control2, container = qnfakes.new("IVersionControl", "vc"), qnfakes.new("IDMContainer", "cont")
    statuses = qn.newLocation("qnPlugIn::IDMObjectStatusIter **")
    thrower = qnfakes.new("IBaseValue", "thrower")
    qnfakes.setThrow(thrower, "getType", "qnTechError", 101, "boom")
    plugintest.bind(p._plugin.__file__)
    names = {"value": value, "control": control, "engine": engine, "typed": typed, "caps": caps, "real": real,
             "thrower": thrower, "noArgs": qnfakes.emptyNoArgs, "varArgs": qnfakes.emptyVarArgs, "qn": qn,
             "cellView": cellView, "lib": lib, "cell": cell, "vc": control2, "container": container,
             "statuses": statuses}
    rounds = 2000000
    rows = [
        ("IBaseValue.getType()", "value.getType()", "noArgs()", ("getType", value)),
        ("IAccessControl.getAccess(0, 10)", "control.getAccess(0, 10)", "varArgs(0, 10)", ("getAccess", control)),
        ('IScriptEngine.setVariable("v", ITypeValue)', 'engine.setVariable("v", typed)', 'varArgs("v", typed)',
         ("setVariable", engine, typed)),
        ("IDMSystemCaps.getMetric, failed trial", 'caps.getMetric("MaxNameLength", real)',
         'varArgs("MaxNameLength", real)', ("getMetric", caps)),
        ("ICellView.isLib(), through the cast table", "cellView.isLib()", "noArgs()", ("isLib", cellView)),
        ('ILib.fileFind("a", cell)', 'lib.fileFind("a", cell)', 'varArgs("a", cell)', ("fileFind", lib, cell)),
        ("IVersionControl.getStatus(obj, 5), trial hit", "vc.getStatus(cell, 5)", "varArgs(cell, 5)",
         ("getStatus", control2, cell)),
        ("getStatus(loc, cont), trial miss", "vc.getStatus(statuses, container)", "varArgs(statuses, container)",
         ("getStatusIter", control2, container)),
    ]
    print("%-44s %9s %9s %6s %9s" % ("call", "binding", "built-in", "ratio", "C++ call"))
    for name, call, empty, direct in rows:
        ns, base = nanoseconds(call, names), nanoseconds(empty, names)
        cpp = plugintest.directCallNs(direct[0], rounds, *direct[1:])
        print("%-44s %6.1f ns %6.1f ns %5.2fx %6.1f ns" % (name, ns, base, ns / base, cpp))
    errors = [
        ("TypeError path: getAccess(0, 1.0)",
         "try:\n    control.getAccess(0, 1.0)\nexcept TypeError:\n    pass", "varArgs(0, 1.0)"),
        ("mapped exception: qnTechError",
         "try:\n    thrower.getType()\nexcept qn.qnTechError:\n    pass", "noArgs()"),
    ]
    for name, call, empty in errors:
        ns, base = nanoseconds(call, names, number=NUMBER // 4), nanoseconds(empty, names)
        print("%-44s %6.1f ns %6.1f ns %5.2fx" % (name, ns, base, ns / base))
    blocks, heap = keptPerException(thrower.getType)
    print("%-44s %6.1f interpreter blocks, %6.0f C heap bytes" % ("kept per caught mapped exception", blocks, heap))
    blocks, heap = keptPerException(lambda: control.getAccess(0, 1.0))
    print("%-44s %6.1f interpreter blocks, %6.0f C heap bytes" % ("kept per caught TypeError", blocks, heap))
    print("%-44s %6.2f ms" % ("import qn.plugin", importMilliseconds("qn.plugin")))
    del value, control, engine, typed, caps, thrower, names, cellView, lib, cell, control2, container, statuses
    qnfakes.destroyAll()


if __name__ == "__main__":
    main()
