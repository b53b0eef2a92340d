#!/usr/bin/env python3
"""Times the binding runtime beside object(): making and dropping a pointer
object, a conversion that hits and one that misses, hashing a database object,
and importing "qn". Prints figures; asserts nothing.

    PYTHONPATH=build/release/python python3 bench/qnBindBench.py

The fakes and the runtime's test module come with the tests (QN_BUILD_TESTS).
"""
import os
import subprocess
import sys
import timeit

import qn
import qnbindtest
import qnfakes


def nanoseconds(statement, names, number=200000, repeat=7):
    timer = timeit.Timer(statement, globals=names)
    return min(timer.repeat(repeat=repeat, number=number)) / number * 1e9


def importMilliseconds(module="qn", runs=7):
    code = "import time; t = time.perf_counter(); import %s; print(time.perf_counter() - t)" % module
    times = [float(subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=os.environ,
                                  check=True).stdout) for _ in range(runs)]
    return min(times) * 1e3


def main():
    cell = qnfakes.new("ICell", "cell")
    cellView = qnfakes.new("ICellView", "cellView")
    base = qnbindtest.recast(cell, "_p_qnCommon__IBase")  # its list holds ICell, not ICellView
    session = qn.sessionObject()
    names = {"object": object, "make": qn.sessionObject, "converts": qnfakes.converts, "cell": cell,
             "cellView": cellView, "base": base, "session": session}
    baseline = nanoseconds("object()", names)
    rows = [
        ("object() (baseline)", baseline),
        ("make and drop a pointer object", nanoseconds("make()", names)),
        ("conversion hit, same record", nanoseconds("converts(cell, cell)", names)),
        ("conversion hit through the list", nanoseconds("converts(cell, base)", names)),
        ("conversion miss", nanoseconds("converts(cellView, base)", names)),
        ("conversion miss, 285-entry list", nanoseconds("converts(cell, session)", names)),
        # Two sources in turn defeat the one cached answer: each call walks the list.
        ("  the same, walked every time", nanoseconds("converts(cell, session); converts(cellView, session)",
                                                      names) / 2),
        ("hash a qnObject", nanoseconds("hash(session)", names)),
    ]
    for name, ns in rows:
        print("%-36s %7.1f ns  %4.2fx object()" % (name, ns, ns / baseline))
    print("%-36s %7.2f ms" % ("import qn", importMilliseconds()))
    del cell, cellView, base
    qnfakes.destroyAll()


if __name__ == "__main__":
    main()
