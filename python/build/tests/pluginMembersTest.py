"""The members every type has: the interface identifiers (cvar, the module
names, getId), comparison by address, and the release of instances, owning
or not."""
import os
import subprocess
import sys
import unittest

import qn.plugin as p
import qnbindtest
import qnfakes

VARIABLES = [
    "IID_IDMObject", "IID_IDMObjectIter", "IID_IDMFileIter", "IID_ICellIter", "IID_IViewIter", "IID_ICellViewIter",
    "IID_IDMFile", "IID_IDMContainer", "IID_IDMLib", "IID_IDMLibIter", "IID_ICell", "IID_IView", "IID_ICellView",
    "IID_IAttr", "IID_IAttrIter", "IID_IDMAccess", "IID_ILib", "IID_IAccessControl", "IID_ILocking",
    "IID_IDMSystemCaps", "IID_IDMObjectStatus", "IID_IDMObjectStatusIter", "IID_IVersion", "IID_IVersionIter",
    "IID_IDMObjectVersion", "IID_IDMObjectVersionIter", "IID_IVCMessageObserver", "IID_IVCSystem", "IID_IVCPlugIn",
    "IID_IVersionControl", "IID_IBaseValue", "IID_IValueIter", "IID_IScriptEngine", "IID_IValueInfo",
    "IID_IValueTypeLib", "IID_ITypeValue", "IID_ICharValue", "IID_IByteValue", "IID_IInt16Value",
    "IID_IUInt16Value", "IID_IInt32Value", "IID_IUInt32Value", "IID_IInt64Value", "IID_IUInt64Value",
    "IID_IStringValue",
]

# The types with getId and the variable their identifier is.
GET_ID = [(name, "IID_" + name) for name in [
    "IDMObject", "ICellViewIter", "IDMFile", "IDMContainer", "IDMLib", "ICell", "IView", "ICellView", "IAttr",
    "IDMAccess", "ILib", "IAccessControl", "ILocking", "IDMSystemCaps", "IDMObjectStatus", "IVersion",
    "IDMObjectVersion", "IVCMessageObserver", "IVCSystem", "IVCPlugIn", "IVersionControl", "IBaseValue",
    "IValueIter", "IScriptEngine", "IValueTypeLib", "ITypeValue"]] + [("IValueTypeInfo", "IID_IValueInfo")]


def pointer(o):
    return qnfakes.address(o)


class Identifiers(unittest.TestCase):
    def test_cvar_gives_each_identifier_as_a_new_non_owning_guid_pointer(self):
        addresses = set()
        for name in VARIABLES:
            with self.subTest(name):
                first, second = getattr(p.cvar, name), getattr(p.cvar, name)
                self.assertIsNot(first, second)
                self.assertEqual(first, second)
                self.assertEqual(repr(first).split("'")[1], "qnCommon::Guid *")
                self.assertIs(first.thisown, False)
                self.assertEqual(getattr(p, name), first)  # the module's copy, read at registration
                addresses.add(pointer(first))
        self.assertEqual(len(addresses), 45)

    def test_the_variables_are_read_only_and_the_module_names_ordinary(self):
        for name, value in (("IID_ILib", None), ("IID_IDMObject", p.cvar.IID_IDMFile)):
            with self.assertRaises(AttributeError) as caught:
                setattr(p.cvar, name, value)
            self.assertEqual(str(caught.exception), "Variable %s is read-only." % name)
        for name in ("IID_IScriptObserver", "IID_IValueTypeInfo", "IID_ITypeValueX"):
            self.assertFalse(hasattr(p.cvar, name), name)
        kept = p.IID_ILib
        p.IID_ILib = None
        self.assertIsNone(p.IID_ILib)
        p.IID_ILib = kept
        self.assertEqual(p.cvar.IID_ILib, kept)

    def test_getId_and_its_module_function_give_the_types_identifier(self):
        for name, variable in GET_ID:
            with self.subTest(name):
                static, function = getattr(p, name).getId(), getattr(p, name + "_getId")()
                self.assertIsNot(static, function)
                self.assertEqual(static, function)
                self.assertEqual(static, getattr(p.cvar, variable))
        for name in ("IScriptObserver", "TypeValue"):
            self.assertFalse(hasattr(getattr(p, name), "getId"), name)
            self.assertFalse(hasattr(p, name + "_getId"), name)
        with self.assertRaises(TypeError):
            p.ICell.getId(1)


class Comparison(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()

    def test_instances_compare_by_address_whatever_their_types(self):
        cell, other = qnfakes.new("ICell", "a"), qnfakes.new("ICell", "b")
        container = qnbindtest.recast(cell, "_p_qnPlugIn__IDMContainer")
        self.assertIs(type(container), p.IDMContainer)
        self.assertTrue(cell == container and not cell != container and cell <= container and cell >= container)
        self.assertFalse(cell < container or cell > container)
        low, high = sorted((cell, other), key=pointer)
        self.assertTrue(low < high and low <= high and high > low and high >= low and low != high)
        value = p.TypeValue(cell, "t")
        self.assertEqual(value.getValue(), container)
        self.assertNotEqual(value, cell)
        self.assertFalse(cell == 5)
        self.assertTrue(cell != 5)
        with self.assertRaises(TypeError):
            cell < 5


class Release(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()

    def fakes(self):
        return qnfakes.counters()["fakes"]

    def test_an_owning_release_deletes_the_platform_object_a_non_owning_one_not(self):
        start = self.fakes()
        kept = qnfakes.new("ICellView", "kept")
        view = qnbindtest.recast(kept, "_p_qnPlugIn__IDMObject")
        del view
        self.assertEqual(self.fakes(), start + 1)
        owned = qnfakes.new("ICellView", "owned")
        qnfakes.setResult(qnfakes.new("IScriptEngine", "e"), "getVariable", owned)  # a reference held elsewhere
        self.assertEqual(qnfakes.refCount(owned), 1)
        owned.thisown = True
        del owned  # deleted through its destructor all the same
        self.assertEqual(self.fakes(), start + 2)
        disowned = qnfakes.new("IBaseValue", "disowned")
        disowned.thisown = True
        disowned.thisown = False
        del disowned
        self.assertEqual(self.fakes(), start + 3)

    def test_a_failed_conversion_is_unraisable_and_a_pending_error_survives(self):
        seen = []

        def failing(make):
            held = make()
            held.thisown = True
            raise ValueError("kept")  # held is released while this error is pending

        cases = [(lambda: qnfakes.new("IBaseValue", "v", p.IDMObject), "IDMObject"),  # a pointer of another type
                 (lambda: p.TypeValue.__new__(p.TypeValue), "TypeValue")]  # no pointer
        hook, sys.unraisablehook = sys.unraisablehook, seen.append
        try:
            for make, name in cases:
                with self.assertRaises(ValueError) as caught:
                    failing(make)
                self.assertEqual(str(caught.exception), "kept")
                self.assertEqual(len(seen), 1, name)
                report = seen.pop()
                self.assertIs(report.exc_type, TypeError)
                self.assertEqual(str(report.exc_value),
                                 "in method 'delete_%s', argument 1 of type 'qnPlugIn::%s *'" % (name, name))
                self.assertEqual(report.object, "_wrap_delete_" + name)
        finally:
            sys.unraisablehook = hook
        self.assertEqual(self.fakes(), 1)  # the fake behind the failed conversion was not deleted

    def test_a_million_TypeValues_keep_the_process_size_flat(self):
        # In a fresh interpreter; under the sanitizer without its quarantine,
        # which holds freed blocks back (256 MB of them) by design.
        code = "\n".join([
            "import os",
            "import qn.plugin as p",
            "def residentBytes():",
            "    with open('/proc/self/statm') as f:",
            "        return int(f.read().split()[1]) * os.sysconf('SC_PAGE_SIZE')",
            "name = 'n' * 1024",
            "for _ in range(1000):",
            "    p.TypeValue(None, name)",
            "before = residentBytes()",
            "for _ in range(1000000):",
            "    p.TypeValue(None, name)",
            "print(residentBytes() - before)",
        ])
        env = os.environ.copy()
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] += ":quarantine_size_mb=0"
        done = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, env=env, timeout=300)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertLess(int(done.stdout), 16 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main()
