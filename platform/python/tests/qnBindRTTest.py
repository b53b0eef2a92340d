"""The shared binding runtime: one type table per process that every binding
module joins, the merging of records, the refusal of incompatible modules, and
the generic pointer object's members."""
import operator
import re
import sys
import unittest
import weakref

import qn
import qnbindtest
import qnfakes
from qnPyTestSupport import runPython


class OneTable(unittest.TestCase):
    def test_importing_qn_again_keeps_the_one_table(self):
        runtime = sys.modules["_qn_bind_runtime_v1"]
        table = runtime.type_table
        for name in ("qn", "qn._qnbase"):
            del sys.modules[name]
        import qn as again
        self.assertIs(sys.modules["_qn_bind_runtime_v1"], runtime)
        self.assertIs(runtime.type_table, table)
        self.assertEqual([m for m in sys.modules if m.startswith("_qn_bind_runtime")], ["_qn_bind_runtime_v1"])
        self.assertIs(again.IBase, qn.IBase)

    def test_a_second_module_sees_the_records_of_qn(self):
        readable, casts, client, hooked = qnbindtest.describe("_p_Quillon_4__qnObject")
        self.assertEqual((readable, client, hooked), ("Quillon_4::qnObject *", "qn.qnObject", False))
        self.assertIn("_p_Quillon_4__qnSession", casts)
        self.assertEqual(qnbindtest.describe("_p_qnCommon__SRefT_qnCommon__IString_t")[0],
                         "qnCommon::SRef< qnCommon::IString > *")
        self.assertEqual(qnbindtest.pointerTypeName(), "qnsPointerObject")
        self.assertIsNone(qnbindtest.describe("_p_nothing"))

    def test_a_merge_adds_missing_entries_once_and_keeps_the_first_name(self):
        # qn registered IBase first; the test module gave another name and one entry twice.
        readable, casts, client, _ = qnbindtest.describe("_p_qnCommon__IBase")
        self.assertEqual(readable, "qnCommon::IBase *")
        self.assertEqual(casts, ["_p_qnCommon__IBase", "_p_qnPlugIn__ICell", "_p_qnPlugIn__IView"])
        self.assertEqual(client, "qn.IBase")
        self.assertEqual(qnbindtest.describe("_p_qnbindtest__Thing")[0], "qnbindtest::Thing *")

    def test_the_first_module_names_a_record_whoever_it_is(self):
        status, out, err = runPython(
            "import qnbindtest, qn\n"
            "print(qnbindtest.describe('_p_qnCommon__IBase'))\n"
            "print(qnbindtest.describe('_p_Quillon_4__qnObject')[2])\n")
        self.assertEqual(status, 0, err)
        self.assertEqual(out.splitlines(), [
            "(\"qnbindtest's IBase *\", ['_p_qnCommon__IBase', '_p_qnPlugIn__ICell', '_p_qnPlugIn__IView'], "
            "'qn.IBase', False)",
            "qn.qnObject"])


class Refusal(unittest.TestCase):
    def test_a_module_of_another_layout_or_size_is_refused_whichever_comes_first(self):
        version = "Incompatible binding modules: {0} needs binding runtime layout {1}, but layout {2} is loaded."
        size = r"Incompatible binding modules: {0} has pointer objects of (\d+) bytes, but the loaded ones have (\d+)\."
        cases = [
            ("qn", "qnbindtest_v2", re.escape(version.format("qnbindtest_v2", 2, 1))),
            ("qnbindtest_v2", "qn", re.escape(version.format("qn._qnbase", 1, 2))),
            ("qn", "qnbindtest_wide", size.format("qnbindtest_wide")),
            ("qnbindtest_wide", "qn", size.format("qn._qnbase")),
        ]
        for first, second, message in cases:
            with self.subTest(first=first, second=second):
                status, out, err = runPython(
                    "import " + first + "\n"
                    "try:\n"
                    "    import " + second + "\n"
                    "except RuntimeError as e:\n"
                    "    print(e)\n")
                self.assertEqual(status, 0, err)
                found = re.fullmatch(message, out.strip())
                self.assertTrue(found, out)
                if found.groups():
                    # The wide module's objects are 8 bytes larger, whichever way round.
                    own, loaded = map(int, found.groups())
                    self.assertEqual(abs(own - loaded), 8)


class PointerObjects(unittest.TestCase):
    def setUp(self):
        self.a = qnfakes.new("ICell", "a")
        self.b = qnfakes.new("IView", "b")

    def tearDown(self):
        del self.a, self.b
        qnfakes.destroyAll()

    def test_this_is_the_object_itself_and_read_only(self):
        self.assertIs(self.a.this, self.a)
        with self.assertRaises(AttributeError):
            self.a.this = self.b

    def test_thisown_reads_a_bool_and_takes_any_objects_truth(self):
        location = qn.nullLocation("qnPlugIn::ICell **")  # null: owning it frees nothing
        self.assertIs(location.thisown, False)
        for value in (True, False, 1, 0, "x", "", [0], [], 2.5, None, object()):
            location.thisown = value
            self.assertIs(location.thisown, bool(value), repr(value))

        class Untruthful:
            def __bool__(self):
                raise ZeroDivisionError

        with self.assertRaises(ZeroDivisionError):
            location.thisown = Untruthful()
        with self.assertRaises(AttributeError):
            del location.thisown

    def test_order_and_equality_are_those_of_the_addresses(self):
        a, b = self.a, self.b
        x, y = qnfakes.address(a), qnfakes.address(b)
        for op in (operator.lt, operator.le, operator.eq, operator.ne, operator.gt, operator.ge):
            self.assertIs(op(a, b), op(x, y), op.__name__)
            self.assertIs(op(b, a), op(y, x), op.__name__)
            self.assertIs(op(a, a), op(x, x), op.__name__)
        # Another type's object of the same pointer is equal: only addresses count.
        same = qnbindtest.recast(a, "_p_qnCommon__IBase")
        self.assertTrue(same == a and not same != a)
        self.assertIs(a == 5, False)
        self.assertIs(a != 5, True)
        with self.assertRaises(TypeError):
            a < 5
        with self.assertRaises(TypeError):
            5 >= a

    def test_a_repr_names_the_last_alias_of_the_record(self):
        cases = [
            ("unsigned int *", "qn::qnUInt4 *"),
            ("qnPlugIn::IDMObjectIter **", "qnPlugIn::IDMObjectIter **"),
            ("qnPlugIn::IDMLibIter **", "qnPlugIn::IDMLibIter **"),
            ("_p_p_qnPlugIn__IDMContainer", "_p_p_qnPlugIn__IDMContainer"),
        ]
        for name, shown in cases:
            self.assertRegex(repr(qn.nullLocation(name)), "^<pointer object of type '" + re.escape(shown) +
                             "' at 0x0>$")
        self.assertRegex(repr(self.a), r"^<pointer object of type 'qnPlugIn::ICell \*' at 0x[0-9a-f]+>$")

    def test_a_conversion_takes_the_record_or_one_its_list_accepts(self):
        ibase = qnbindtest.recast(self.a, "_p_qnCommon__IBase")
        cellView = qnfakes.new("ICellView", "cv")
        cases = [
            (self.a, self.a, True),
            (self.a, ibase, True),  # the list of IBase holds ICell and IView
            (self.b, ibase, True),
            (cellView, ibase, False),  # but not ICellView
            (ibase, self.a, False),  # and nothing converts to a derived type
            (None, self.a, True),
            (5, ibase, False),
            (qn.sessionObject(), ibase, False),
        ]
        for obj, like, expected in cases:
            self.assertIs(qnfakes.converts(obj, like), expected, (obj, like))

    def test_a_downcast_hook_is_applied_while_the_record_it_gives_has_one(self):
        obj, cell, cellView = "_p_qnPlugIn__IDMObject", "_p_qnPlugIn__ICell", "_p_qnPlugIn__ICellView"
        location = qn.newLocation("qnPlugIn::IDMObject **")
        qnfakes.storeInto(location, self.a)

        def shown():
            return repr(qn.readLocation(location)).split("'")[1]

        cases = [
            ([], "qnPlugIn::IDMObject *"),
            ([(0, obj, cell)], "qnPlugIn::ICell *"),
            ([(0, obj, cell), (1, cell, cellView)], "qnPlugIn::ICellView *"),  # hooked again
            ([(0, obj, None)], "qnPlugIn::IDMObject *"),  # the hook knows nothing better
            ([(0, obj, obj)], "qnPlugIn::IDMObject *"),  # nor does one giving its own record
        ]
        try:
            for hooks, expected in cases:
                for hook in hooks:
                    qnbindtest.setDowncast(*hook)
                self.assertEqual(shown(), expected, hooks)
                for hook, record, _ in hooks:
                    qnbindtest.setDowncast(hook, record)
        finally:
            qnbindtest.setDowncast(0, obj)
            qnbindtest.setDowncast(1, cell)
        del location

    def test_a_weak_proxy_converts_while_its_object_lives(self):
        class Cell(qn.IBase):  # a Python subclass can be referenced weakly
            pass

        obj = qnfakes.new("ICell", "c", Cell)
        proxy = weakref.proxy(obj)
        self.assertIs(qnfakes.converts(proxy, self.a), True)
        self.assertIs(qnfakes.converts(proxy, self.b), False)
        self.assertEqual(qnfakes.address(proxy), qnfakes.address(obj))
        del obj
        self.assertIs(qnfakes.converts(proxy, self.a), False)


if __name__ == "__main__":
    unittest.main()
