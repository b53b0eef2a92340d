"""Helpers the binding modules' Python tests share: a fresh interpreter for
import-order cases, and the loop check for leaks and reference counts."""
import ctypes
import gc
import os
import subprocess
import sys


def runPython(code):
    """Runs code in a fresh interpreter with the same module path; returns
    (exit status, stdout, stderr)."""
    done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=os.environ.copy(),
                          timeout=120)
    return done.returncode, done.stdout, done.stderr


class _MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks",
                 "keepcost")]


_libc = ctypes.CDLL(None)
_mallinfo2 = getattr(_libc, "mallinfo2", None)
if _mallinfo2:
    _mallinfo2.restype = _MallInfo2


def heapUse():
    """(interpreter blocks, bytes the C allocator holds): C++ allocations show in
    the second. Under the sanitizers both may stay 0; their checks replace it."""
    gc.collect()
    return sys.getallocatedblocks(), (_mallinfo2().uordblks if _mallinfo2 else 0)


# What a loop of 10,000 rounds may leave behind: caches warming up, never one
# object per round.
BLOCK_SLACK = 200
BYTE_SLACK = 64 * 1024
ROUNDS = 10000


def checkLoop(test, body, watched=(), counters=None):
    """Runs body ROUNDS times after some warm-up rounds and checks that neither
    interpreter blocks nor C heap grew beyond the slack, that the reference
    counts of the watched objects are unchanged and those of None, True and False
    too (but for the interpreter's own), and that counters() (when given) reads as
    before."""
    for _ in range(100):
        body()
    fixed = (None, True, False) + tuple(watched)
    blocks, heap = heapUse()  # first: the allocator query makes objects of its own
    before = counters() if counters else None
    gc.collect()
    refs = [sys.getrefcount(o) for o in fixed]
    for _ in range(ROUNDS):
        body()
    gc.collect()
    after = [sys.getrefcount(o) for o in fixed]
    # The interpreter's own caches may take or drop a reference to None, True or
    # False now and then; a reference gained or lost per round shows as ROUNDS.
    for o, a, b in zip(fixed, after[:3], refs[:3]):
        test.assertLess(abs(a - b), 5, "reference count of %r changed" % (o,))
    test.assertEqual(after[3:], refs[3:], "reference counts of the arguments changed")
    if counters:
        test.assertEqual(counters(), before)
    blocksAfter, heapAfter = heapUse()
    test.assertLess(blocksAfter - blocks, BLOCK_SLACK, "interpreter blocks grew")
    test.assertLess(heapAfter - heap, BYTE_SLACK, "C heap grew")
