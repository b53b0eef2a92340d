"""Module set-up of qn.plugin: its names and their order, the constants, the
types with their bases, method tables and refusals, the binding metatype, the
records it shares, the downcast table with its report, and the import that
fails without the base module or beside an incompatible runtime."""
import os
import re
import subprocess
import sys
import types
import unittest

import qn
import qn.plugin as p
import qnbindtest
import qnfakes
from pluginTestSupport import ENTRIES, METHODS, TYPES, pluginDirectory, pythonDirectory
from qnPyTestSupport import runPython

FUNCTIONS = ["qnsInstanceMethod"] + [t + "_getId" for t in [
    "IDMObject", "ICellViewIter", "IDMFile", "IDMContainer", "IDMLib", "ICell", "IView", "ICellView", "IAttr",
    "IDMAccess", "ILib", "IAccessControl", "ILocking", "IDMSystemCaps", "IDMObjectStatus", "IVersion",
    "IDMObjectVersion", "IVCMessageObserver", "IVCSystem", "IVCPlugIn", "IVersionControl", "IBaseValue",
    "IValueIter", "IScriptEngine", "IValueTypeInfo", "IValueTypeLib", "ITypeValue"]]

# (name, value) in registration order.
CONSTANTS = [
    ("qncDMSystemPreservesFollowersCap", "PreservesFollowers"),
    ("qncDMSystemSupportsViewFilesCap", "SupportsViewFiles"),
    ("qncDMSystemMaxNameLengthMetric", "MaxNameLength"), ("qncDMSystemMaxCellViewsMetric", "MaxCellViews"),
    ("qnvNumLibAccessLevels", 3), ("qncNoLibAccessLevel", 0), ("qncReadLibAccessLevel", 1),
    ("qncWriteLibAccessLevel", 2),
    ("qnvNumDMLockStatus", 3), ("qncNotLocked", 0), ("qncLockedByCurrentProcess", 1),
    ("qncLockedByForeignProcess", 2),
    ("qnvNumLibModes", 3), ("qncSharedLibMode", 0), ("qncNonSharedLibMode", 1), ("qncReadOnlyLibMode", 2),
    ("qnvNumLibAccessEnums", 2), ("qncReadLibAccess", 0), ("qncWriteLibAccess", 1),
    ("qnvNumVCMessageTypes", 5), ("qncVCMsgTypeInfo", 0), ("qncVCMsgTypeWarning", 1), ("qncVCMsgTypeError", 2),
    ("qncVCMsgTypeStatus", 3), ("qncVCMsgTypeQueryOk", 4),
    ("qnvNumVCOperations", 12), ("qncVCOperationGetStatus", 0), ("qncVCOperationGetControlledObjects", 1),
    ("qncVCOperationGetControlledLibs", 2), ("qncVCOperationGetVersions", 3), ("qncVCOperationGetWorkingVersion", 4),
    ("qncVCOperationGetWorkingVersions", 5), ("qncVCOperationUpdate", 6), ("qncVCOperationMakeEditable", 7),
    ("qncVCOperationCancelEdit", 8), ("qncVCOperationCommitEdits", 9), ("qncVCOperationSetControlled", 10),
    ("qncVCOperationUnsetControlled", 11),
    ("qnvNumVCCaps", 15), ("qncCommitMayChangeFilesVCCap", 0), ("qncHasVersionsVCCap", 1),
    ("qncSupportsGetStatusVCCap", 2), ("qncSupportsGetControlledObjectsVCCap", 3),
    ("qncSupportsGetControlledLibsVCCap", 4), ("qncSupportsGetVersionsVCCap", 5),
    ("qncSupportsGetWorkingVersionVCCap", 6), ("qncSupportsGetWorkingVersionsVCCap", 7),
    ("qncSupportsUpdateVCCap", 8), ("qncSupportsMakeEditableVCCap", 9), ("qncSupportsLockVCCap", 10),
    ("qncSupportsCancelEditVCCap", 11), ("qncSupportsCommitEditsVCCap", 12), ("qncSupportsSetControlledVCCap", 13),
    ("qncSupportsUnSetControlledVCCap", 14),
    ("qnvNumVCObserverResults", 2), ("qncVCObserverResultOk", 0), ("qncVCObserverResultAbort", 1),
    ("qnvNumVCQueryDepths", 5), ("qncFileVCQueryDepth", 0), ("qncCellVCQueryDepth", 1), ("qncViewVCQueryDepth", 2),
    ("qncCellViewVCQueryDepth", 3), ("qncCellViewFileVCQueryDepth", 4), ("qncMaxQueryDepth", 4),
    ("qnvNumVersionComps", 5), ("qncVersionCompEqual", 0), ("qncVersionCompEarlier", 1), ("qncVersionCompLater", 2),
    ("qncVersionCompDifferentBranch", 3), ("qncVersionCompIncompatable", 4),
    ("qnvNumSaveRecoverTypes", 2), ("qncAutoSaveType", 0), ("qncCriticalSaveType", 1),
]

# The registration rows: identifier variables, then the row's type.
REGISTRATION = [
    "IID_IDMObject", "IDMObject", "IID_IDMObjectIter", "IID_IDMFileIter", "IID_ICellIter", "IID_IViewIter",
    "IID_ICellViewIter", "ICellViewIter", "IID_IDMFile", "IDMFile", "IID_IDMContainer", "IDMContainer",
    "IID_IDMLib", "IDMLib", "IID_IDMLibIter", "IID_ICell", "ICell", "IID_IView", "IView", "IID_ICellView",
    "ICellView", "IID_IAttr", "IAttr", "IID_IAttrIter", "IID_IDMAccess", "IDMAccess", "IID_ILib", "ILib",
    "IID_IAccessControl", "IAccessControl", "IID_ILocking", "ILocking", "IID_IDMSystemCaps", "IDMSystemCaps",
    "IID_IDMObjectStatus", "IDMObjectStatus", "IID_IDMObjectStatusIter", "IID_IVersion", "IVersion",
    "IID_IVersionIter", "IID_IDMObjectVersion", "IDMObjectVersion", "IID_IDMObjectVersionIter",
    "IID_IVCMessageObserver", "IVCMessageObserver", "IID_IVCSystem", "IVCSystem", "IID_IVCPlugIn", "IVCPlugIn",
    "IID_IVersionControl", "IVersionControl", "IID_IBaseValue", "IBaseValue", "IID_IValueIter", "IValueIter",
    "IScriptObserver", "IID_IScriptEngine", "IScriptEngine", "IID_IValueInfo", "IValueTypeInfo",
    "IID_IValueTypeLib", "IValueTypeLib", "IID_ITypeValue", "ITypeValue", "IID_ICharValue", "IID_IByteValue",
    "IID_IInt16Value", "IID_IUInt16Value", "IID_IInt32Value", "IID_IUInt32Value", "IID_IInt64Value",
    "IID_IUInt64Value", "IID_IStringValue", "TypeValue",
]

BASES = {"IDMFile": "IDMObject", "IDMContainer": "IDMObject", "IDMLib": "IDMContainer", "ICell": "IDMContainer",
         "IView": "IDMContainer", "ICellView": "IDMContainer", "ITypeValue": "IBaseValue"}

CLASS_CONSTANTS = {
    "IDMAccess": [("cNativeNS", 1), ("cWinNS", 2), ("cUnixNS", 3)],
    "IDMObjectStatus": [("cControlled", 1), ("cEditable", 2), ("cUpToDate", 4), ("cAdded", 8), ("cDeleted", 16),
                        ("cModified", 32), ("cLocked", 64), ("cMerged", 128), ("cConflict", 256), ("cMissing", 512),
                        ("cRemote", 1024), ("cAllStatus", -1)],
}

GENERIC = qn.IBase.__base__  # the generic pointer-object type


def convention(method, instance):
    """A method's calling convention, told by how the interpreter or the
    wrapper refuses calls on a pointerless instance."""
    try:
        method(instance, *range(9))
    except TypeError as e:
        if "takes no arguments (9 given)" in str(e):
            return "NOARGS"
        if "takes exactly one argument (9 given)" in str(e):
            return "O"
        return "VARARGS"
    except NotImplementedError:
        return "VARARGS"
    raise AssertionError("nine arguments were accepted")


class Names(unittest.TestCase):
    def test_all_lists_functions_constants_cvar_then_the_registration_rows(self):
        expected = FUNCTIONS + [name for name, _ in CONSTANTS] + ["cvar"] + REGISTRATION
        self.assertEqual(len(expected), 176)
        self.assertEqual(p._plugin.__all__, expected)
        self.assertEqual(p._plugin.__all__[:2], ["qnsInstanceMethod", "IDMObject_getId"])
        self.assertEqual(p._plugin.__all__[-2:], ["IID_IStringValue", "TypeValue"])

    def test_constants_have_their_values_and_kinds(self):
        for name, value in CONSTANTS:
            with self.subTest(name):
                self.assertIs(type(getattr(p, name)), type(value))
                self.assertEqual(getattr(p, name), value)
        self.assertFalse(hasattr(p, "qncVersionCompIncompatible"))

    def test_class_constants_are_attributes_of_the_type_and_its_instances(self):
        status = qnfakes.new("IDMObjectStatus", "s")
        for typeName, constants in CLASS_CONSTANTS.items():
            for name, value in constants:
                with self.subTest(typeName + "." + name):
                    self.assertIs(type(getattr(getattr(p, typeName), name)), int)
                    self.assertEqual(getattr(getattr(p, typeName), name), value)
                    self.assertNotIn(name, p._plugin.__all__)
        self.assertEqual(status.cAllStatus, -1)
        del status
        qnfakes.destroyAll()

    def test_module_functions_take_no_keywords_and_getId_no_arguments(self):
        for name in FUNCTIONS[1:]:
            function = getattr(p, name)
            self.assertEqual(function.__doc__, name + "() -> Guid")
            self.assertEqual(repr(function()).split("'")[1], "qnCommon::Guid *")
        with self.assertRaises(TypeError) as caught:
            p.IDMObject_getId(1)
        # The interpreter's own text, which names the function with its module.
        self.assertTrue(str(caught.exception).endswith("IDMObject_getId() takes no arguments (1 given)"))
        with self.assertRaises(TypeError):
            p.IDMObject_getId(x=1)

    def test_the_runtime_entry_wraps_a_callable_as_an_instance_method(self):
        wrap = p.qnsInstanceMethod
        self.assertIsNone(wrap.__doc__)

        class Holder:
            method = wrap(lambda self, x: (self, x))

        holder = Holder()
        self.assertEqual(holder.method(5), (holder, 5))
        for bad in (5, None):
            with self.assertRaises(TypeError) as caught:
                wrap(bad)
            self.assertEqual(str(caught.exception),
                             "qnsInstanceMethod() argument must be callable, not '%s'" % type(bad).__name__)
        with self.assertRaises(TypeError):
            wrap()
        with self.assertRaises(TypeError):
            wrap(len, len)


class Types(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()

    def test_names_docs_metatype_and_bases(self):
        meta = type(p.IDMObject)
        self.assertTrue(issubclass(meta, type))
        self.assertEqual(meta.__name__, "PlugInMetaType")
        self.assertEqual(meta.__bases__, (type,))
        for name in TYPES:
            with self.subTest(name):
                t = getattr(p, name)
                self.assertIs(type(t), meta)
                self.assertEqual(t.__module__ + "." + t.__name__, "qn.plugin." + name)
                self.assertEqual(t.__doc__, "qnPlugIn::" + name)
                expected = GENERIC if name == "TypeValue" else getattr(p, BASES[name]) if name in BASES else qn.IBase
                self.assertEqual(t.__bases__, (expected,))

    def test_the_mro_reaches_the_base_module_and_TypeValue_only_the_generic_type(self):
        self.assertEqual(p.ICellView.__mro__, (p.ICellView, p.IDMContainer, p.IDMObject, qn.IBase, GENERIC, object))
        self.assertEqual(p.TypeValue.__mro__, (p.TypeValue, GENERIC, object))
        self.assertEqual(GENERIC.__name__, "qnsPointerObject")
        cellView = qnfakes.new("ICellView", "cv")
        for t in (p.ICellView, p.IDMContainer, p.IDMObject, qn.IBase):
            self.assertIsInstance(cellView, t)
        value = p.TypeValue(None, "t")
        for name in TYPES[:-1]:
            self.assertNotIsInstance(value, getattr(p, name))

    def test_method_tables_have_the_entries_and_conventions_of_the_table(self):
        for name, entries, noArgs, oneArg, varArgs, getId in ENTRIES:
            t = getattr(p, name)
            methods = [k for k, v in vars(t).items() if isinstance(v, (types.MethodDescriptorType, staticmethod))]
            with self.subTest(name):
                self.assertEqual(methods[-1] == "getId", bool(getId))
                if getId:
                    self.assertIsInstance(vars(t)["getId"], staticmethod)
                    self.assertEqual(t.getId.__doc__, "getId() -> Guid")
                if name not in METHODS:
                    continue  # the methods of the DM, library and version-control types come with their rows
                self.assertEqual(len(methods), entries)
                rows = METHODS[name]
                self.assertEqual(methods[:len(rows)], [row[0] for row in rows])
                pointerless = t.__new__(t)
                found = [convention(getattr(t, row[0]), pointerless) for row in rows]
                self.assertEqual(found, [row[1] for row in rows])
                self.assertEqual((found.count("NOARGS"), found.count("O"), found.count("VARARGS")),
                                 (noArgs, oneArg, varArgs))

    def test_no_type_but_TypeValue_makes_instances(self):
        for name in TYPES[:-1]:
            with self.assertRaises(TypeError) as caught:
                getattr(p, name)()
            self.assertEqual(str(caught.exception), "Cannot create new instances of type 'qn.plugin.%s'" % name)
        self.assertIsInstance(p.TypeValue(None, "t"), p.TypeValue)
        # A pointerless instance is made, but holds nothing.
        empty = p.IDMFile.__new__(p.IDMFile)
        self.assertIs(empty.thisown, False)
        self.assertEqual(repr(empty), "<pointer object of no type at 0x0>")

    def test_class_attributes_cannot_be_rebound_or_added(self):
        cases = [
            (p.IDMAccess, "cNativeNS", "cannot modify read-only attribute 'qn.plugin.IDMAccess.cNativeNS'"),
            (p.IDMAccess, "add", "cannot modify read-only attribute 'qn.plugin.IDMAccess.add'"),
            (p.ITypeValue, "getType", "cannot modify read-only attribute 'qn.plugin.ITypeValue.getType'"),
            (p.IDMAccess, "nothing", "type 'qn.plugin.IDMAccess' has no attribute 'nothing'"),
            (p.TypeValue, "getId", "type 'qn.plugin.TypeValue' has no attribute 'getId'"),
        ]
        for t, name, text in cases:
            with self.subTest(name):
                with self.assertRaises(AttributeError) as caught:
                    setattr(t, name, 5)
                self.assertEqual(str(caught.exception), text)
        self.assertEqual(p.IDMAccess.cNativeNS, 1)
        with self.assertRaises(AttributeError):
            del p.IDMAccess.cWinNS

    def test_this_and_thisown_are_in_every_class_dictionary(self):
        for name in TYPES:
            self.assertIn("this", vars(getattr(p, name)))
            self.assertIn("thisown", vars(getattr(p, name)))
        cell = qnfakes.new("ICell", "c")
        self.assertIs(cell.this, cell)
        self.assertIs(cell.thisown, False)
        cell.thisown = 1
        self.assertIs(cell.thisown, True)
        cell.thisown = []
        self.assertIs(cell.thisown, False)

    def test_dict_is_read_only_made_empty_on_first_use_and_per_instance(self):
        cell, other = qnfakes.new("ICell", "c"), qnfakes.new("ICell", "d")
        self.assertEqual(cell.__dict__, {})
        cell.note = 5
        self.assertIs(cell.__dict__, cell.__dict__)
        self.assertEqual(cell.__dict__, {"note": 5})
        self.assertEqual(other.__dict__, {})
        with self.assertRaises(AttributeError):
            cell.__dict__ = {}
        for name in TYPES:
            self.assertEqual(vars(getattr(p, name))["__dict__"].__doc__, "qnPlugIn::%s.__dict__" % name)

    def test_instances_are_unhashable(self):
        for instance in (qnfakes.new("ICell", "c"), p.TypeValue(None, "t"), p.IDMObject.__new__(p.IDMObject)):
            with self.assertRaises(TypeError):
                hash(instance)

    def test_python_subclasses_share_the_layout_and_the_refusals(self):
        class Value(p.ITypeValue):
            pass

        value = qnfakes.new("ITypeValue", "v", Value)
        self.assertIsInstance(value, p.IBaseValue)
        self.assertIsNone(value.getValue())
        with self.assertRaises(TypeError):
            Value()
        with self.assertRaises(AttributeError):
            Value.extra = 1


class Records(unittest.TestCase):
    def test_the_interface_records_name_the_types(self):
        for name in TYPES:
            readable, casts, client, _ = qnbindtest.describe("_p_qnPlugIn__" + name)
            self.assertEqual(readable, "qnPlugIn::%s *" % name)
            self.assertEqual(client, "qn.plugin." + name)
            self.assertEqual(casts[0], "_p_qnPlugIn__" + name)

    def test_the_conversion_lists(self):
        lists = {
            "_p_qnCommon__IBase": ["_p_qnPlugIn__" + name for name in TYPES[:-1]] + [
                "_p_qnCommon__" + name for name in ("IString", "StringImp", "IFactory", "FactoryBase",
                                                    "ICompatibility")],
            "_p_qnPlugIn__IDMObject": ["_p_qnPlugIn__" + name for name in ("IDMFile", "IDMContainer", "IDMLib",
                                                                           "ICell", "IView", "ICellView")],
            "_p_qnPlugIn__IDMContainer": ["_p_qnPlugIn__" + name for name in ("IDMLib", "ICell", "IView",
                                                                              "ICellView")],
            "_p_qnPlugIn__IBaseValue": ["_p_qnPlugIn__ITypeValue"],
            "_p_p_qnPlugIn__IDMObject": ["_p_p_qnPlugIn__" + name for name in ("IDMFile", "IDMContainer", "IDMLib",
                                                                               "ICell", "IView", "ICellView")],
            "_p_p_qnPlugIn__IBaseValue": ["_p_p_qnPlugIn__ITypeValue"],
            "_p_p_qnCommon__IString": ["_p_p_qnCommon__StringImp"],
        }
        for name, accepted in lists.items():
            casts = qnbindtest.describe(name)[1]
            self.assertEqual(casts[0], name)
            for other in accepted:
                self.assertIn(other, casts, name)
        for name in ("_p_qnPlugIn__TypeValue", "_p_qnPlugIn__ITypeValue", "_p_qnPlugIn__IScriptEngine"):
            self.assertEqual(qnbindtest.describe(name)[1], [name])
        self.assertEqual([n for n in qnbindtest.describe("_p_qnCommon__IBase")[1] if "TypeValue" in n],
                         ["_p_qnPlugIn__ITypeValue"])


DOWNCAST_REPORT = (
    "%s : No downcast for the following types:\n"
    "     0: qncUnknownType\n"
    "    92: qncUnknownType\n"
    "    93: qncUnknownType\n"
    "    94: qncUnknownType\n"
    "   115: qncUnknownType\n"
    "   116: qncUnknownType\n"
    "   117: qncUnknownType\n"
    "   131: qncUnknownType\n"
    "   134: qncUnknownType\n"
    "   141: qncUnknownType\n"
    "\n")


def runWithVariable(value):
    env = os.environ.copy()
    env.pop("BRAMBLE_DEBUG_MISSING_DOWNCAST_TYPES", None)
    if value is not None:
        env["BRAMBLE_DEBUG_MISSING_DOWNCAST_TYPES"] = value
    done = subprocess.run([sys.executable, "-c", "import qn.plugin"], capture_output=True, text=True, env=env,
                          timeout=120)
    return done.returncode, done.stdout


def pointerHash(address):
    rotated = ((address >> 4) | (address << 60)) & (2 ** 64 - 1)
    signed = rotated - 2 ** 64 if rotated >= 2 ** 63 else rotated
    return -2 if signed == -1 else signed


class Downcasts(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()

    def test_the_report_lists_the_numbers_without_a_class(self):
        source = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "plugin_wrap.cpp")
        for value in ("", "1", "no"):
            status, out = runWithVariable(value)
            self.assertEqual(status, 0)
            self.assertEqual(out, DOWNCAST_REPORT % source)
        self.assertEqual(runWithVariable(None), (0, ""))

    def test_database_objects_come_back_as_their_most_derived_class(self):
        session = qn.sessionObject()
        self.assertIs(type(session), qn.qnSession)
        self.assertEqual(hash(session), pointerHash(qnfakes.address(session)))
        cases = [(1, qn.qnSession), (181, qn.qnPhysicalLayer), (286, qn.qnHierGroupDef), (0, qn.qnObject),
                 (92, qn.qnObject), (141, qn.qnObject), (287, qn.qnObject), (300, qn.qnObject)]
        for number, expected in cases:
            with self.subTest(number):
                obj = qnfakes.databaseObject(number)
                self.assertIs(type(obj), expected)
                self.assertEqual(hash(obj), pointerHash(qnfakes.address(obj)))

    def test_the_hook_goes_to_classes_without_a_number_only(self):
        for name, hooked in (("Object", True), ("Fig", True), ("DesignObject", True), ("Session", False),
                             ("HierGroupDef", False)):
            self.assertIs(qnbindtest.describe("_p_Quillon_4__qn" + name)[3], hooked, name)


class Import(unittest.TestCase):
    def test_without_the_base_module_the_first_type_has_no_base(self):
        code = ("import sys\nsys.path.insert(0, %r)\ntry:\n    import _plugin\nexcept TypeError as e:\n"
                "    print(repr(str(e)))\n" % pluginDirectory())
        status, out, err = runPython(code)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, repr("Could not create type 'IDMObject' as base 'qnCommon::IBase' has not been "
                                   "initialized.\n") + "\n")

    def test_a_generic_type_of_another_size_is_refused(self):
        code = ("import sys\nimport qnbindtest_wide\nsys.path.insert(0, %r)\ntry:\n    import _plugin\n"
                "except RuntimeError as e:\n    print(e)\n" % pluginDirectory())
        status, out, err = runPython(code)
        self.assertEqual((status, err), (0, ""))
        found = re.fullmatch(r"Incompatible binding modules: qn\.plugin\._plugin has pointer objects of (\d+) bytes, "
                             r"but the loaded ones have (\d+)\.\n", out)
        self.assertTrue(found, out)
        self.assertEqual(int(found.group(2)) - int(found.group(1)), 8)

    def test_imports_from_the_build_tree_with_no_path(self):
        env = os.environ.copy()
        env.pop("PYTHONPATH", None)
        done = subprocess.run([sys.executable, "-c", "import qn.plugin; print(qn.plugin.__file__)"],
                              capture_output=True, text=True, env=env, cwd=pythonDirectory(), timeout=120)
        self.assertEqual((done.returncode, done.stderr), (0, ""))
        self.assertEqual(done.stdout, os.path.join(pythonDirectory(), "qn", "plugin", "__init__.py") + "\n")


if __name__ == "__main__":
    unittest.main()
