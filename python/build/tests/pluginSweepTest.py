"""Bad input never crashes a wrapper: every method of every built type, on a
fake, a pointerless instance and an instance of another type, with every
argument position given each wrong kind of value and with every wrong count,
either raises one of the conventions' exceptions without calling the
platform, or makes the one call the fake logs."""
import unittest

import qn
import qn.plugin as p
import qnfakes
from pluginTestSupport import METHODS

ALLOWED = (TypeError, OverflowError, ValueError, NotImplementedError)


class Sweep(unittest.TestCase):
    def setUp(self):
        qnfakes.setLogging(True)
        qnfakes.takeLog()
        self.other = qnfakes.new("IDMLib", "other")
        self.wrong = [0, 1, -1, 2 ** 31, 2 ** 64, 1.5, "s", "\u00e9", b"b", None, True, self.other,
                      p.ICell.__new__(p.ICell), p.TypeValue(None, "t"), qn.newLocation("qnPlugIn::IBaseValue **"),
                      qn.nullLocation("unsigned int *"), qn.newLocation("double *"), qn.newCharBuffer(4)]

    def tearDown(self):
        del self.other, self.wrong
        qnfakes.destroyAll()
        qnfakes.takeLog()

    def receivers(self, typeName):
        t = getattr(p, typeName)
        made = p.TypeValue(None, "v") if typeName == "TypeValue" else qnfakes.new(typeName, "self")
        # The library fake is a fit receiver of the methods of its bases.
        other = "other" if typeName != "TypeValue" and qnfakes.converts(self.other, made) else None
        return [(made, "self" if typeName != "TypeValue" else None), (t.__new__(t), None), (self.other, other)]

    def call(self, label, method, receiver, args, logs):
        """logs: the label of the fake the call reaches, None for a receiver that is refused."""
        try:
            method(receiver, *args)
        except ALLOWED:
            self.assertEqual(qnfakes.takeLog(), [], label)
            return
        lines = qnfakes.takeLog()
        if logs:
            self.assertEqual(len(lines), 1, label)
            self.assertTrue(lines[0].startswith("%s.%s(" % (logs, method.__name__)), (label, lines))
        else:
            self.assertEqual(lines, [], label)

    def test_every_position_every_wrong_kind_every_count(self):
        for typeName, rows in METHODS.items():
            for name, _, counts in rows:
                method = getattr(getattr(p, typeName), name)
                for receiver, logs in self.receivers(typeName):
                    for count in range(max(counts) + 3):
                        for position in range(count):
                            for value in self.wrong:
                                args = [None] * count
                                args[position] = value
                                label = "%s.%s%r on %r" % (typeName, name, tuple(args), receiver)
                                self.call(label, method, receiver, args, logs)
                        for value in self.wrong:
                            self.call("%s.%s, all %r" % (typeName, name, value), method, receiver, [value] * count,
                                      logs)
                    # Keywords are refused, whatever the convention.
                    with self.assertRaises(TypeError):
                        method(receiver, x=1)


if __name__ == "__main__":
    unittest.main()
