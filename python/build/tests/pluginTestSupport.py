"""What the tests of qn.plugin share: the method tables of the types as the
Parts list them, a set of fakes to call them on, and reading the fakes' log."""
import os
import unittest

import qn
import qn.plugin as p
import qnfakes

# Each type's methods in table order, getId aside: (name, convention, the
# argument counts that have a form). NOARGS and O take none and one argument.
N, O, V = "NOARGS", "O", "VARARGS"
METHODS = {
    "IDMObject": [(name, N, (0,)) for name in ("isContainer", "isLib", "isCell", "isView", "isCellView",
                                               "isDMFile")],
    "ICellViewIter": [("next", O, (1,)), ("reset", N, (0,))],
    "IDMFile": [("getParent", O, (1,)), ("getName", N, (0,)), ("getLeader", O, (1,)), ("isPrimary", N, (0,)),
                ("isLeader", N, (0,)), ("getFollowers", O, (1,)), ("isDMData", N, (0,)), ("isTech", N, (0,))],
    "IDMContainer": [("getDMFiles", O, (1,))],
    "IDMLib": [("getLibName", N, (0,)), ("getCells", O, (1,)), ("getViews", O, (1,)), ("getCellViews", O, (1,))],
    "ICell": [("getLib", O, (1,)), ("getName", N, (0,)), ("getCellViews", O, (1,))],
    "IView": [("getLib", O, (1,)), ("getName", N, (0,)), ("getViewType", N, (0,)), ("getCellViews", O, (1,))],
    "ICellView": [("getCell", O, (1,)), ("getView", O, (1,)), ("getCellName", N, (0,)), ("getViewName", N, (0,)),
                  ("getViewType", N, (0,))],
    "IAttr": [("getName", N, (0,)), ("getValue", N, (0,))],
    "ILib": [("init", V, (6, 5)), ("libExists", O, (1,)), ("libPreCreate", N, (0,)), ("libPostCreate", N, (0,)),
             ("libPreOpen", N, (0,)), ("libPostOpen", N, (0,)), ("libPreClose", N, (0,)), ("cellCreate", O, (1,)),
             ("cellFind", O, (1,)), ("cellValidate", O, (1,)), ("cellPreFind", N, (0,)),
             ("cellValidateDestroy", O, (1,)), ("cellDestroy", O, (1,)), ("viewCreate", V, (2,)),
             ("viewFind", V, (2,)), ("viewValidate", V, (2,)), ("viewPreFind", V, (1, 0)),
             ("viewValidateDestroy", O, (1,)), ("viewDestroy", O, (1,)), ("cellViewCreate", V, (3,)),
             ("cellViewFind", V, (3,)), ("cellViewFindViewType", V, (3,)), ("cellViewValidate", V, (3,)),
             ("cellViewPreFind", V, (1, 1, 0)), ("cellViewPreSetView", V, (3,)), ("cellViewPostSetView", O, (1,)),
             ("cellViewValidateDestroy", O, (1,)), ("cellViewDestroy", O, (1,)), ("fileCreate", V, (3, 2)),
             ("fileFind", V, (2,)), ("fileValidate", V, (2,)), ("filePreFind", O, (1,)),
             ("filePreSetLeader", V, (2,)), ("filePostSetLeader", O, (1,)), ("filePreSetName", V, (2,)),
             ("filePostSetName", O, (1,)), ("fileValidateDestroy", V, (1, 2)), ("fileDestroy", V, (1, 2)),
             ("fileGetCache", V, (2,)), ("fileReleaseCache", V, (2,)), ("getPath", V, (2, 3)),
             ("getTempFile", V, (3,)), ("getDMSystemName", O, (1,)), ("getAttributes", O, (1,)),
             ("setAttributes", O, (1,)), ("exists", V, (2,))],
    "IDMObjectStatus": [("getDMObject", O, (1,)), ("getStatus", N, (0,))],
    "IVersion": [("getVCSystemName", N, (0,)), ("getDisplayName", N, (0,)), ("compare", O, (1,))],
    "IDMObjectVersion": [("getDMObject", O, (1,)), ("getVersion", O, (1,))],
    "IVCMessageObserver": [("onMessageOut", V, (4,))],
    "IVCSystem": [("getName", N, (0,)), ("testCapability", O, (1,)), ("getControlledLibs", O, (1,)),
                  ("newVersionObject", V, (2, 1))],
    "IVCPlugIn": [("init", V, (4,)), ("setAttributes", O, (1,)), ("getAttributes", O, (1,)),
                  ("newVersionObject", V, (2, 1))],
    "IVersionControl": [("getVCSystem", O, (1,)), ("addObserver", O, (1,)), ("removeObserver", O, (1,)),
                        ("getStatus", V, (2, 1, 4, 3, 2)), ("getControlledObjects", V, (4, 3, 2, 1)),
                        ("getVersions", V, (2,)), ("getWorkingVersion", V, (2,)), ("getWorkingVersions", V, (3, 2)),
                        ("update", V, (4, 3, 2)), ("makeEditable", V, (4, 3, 2)), ("cancelEdit", V, (3, 2, 1)),
                        ("commitEdits", V, (5, 4, 3, 2)), ("setControlled", V, (3, 2, 1)),
                        ("unsetControlled", V, (4, 3, 2, 1))],
    "IDMAccess": [("add", "VARARGS", (2, 1)), ("addLeader", "O", (1,)), ("create", "O", (1,)),
                  ("destroy", "O", (1,)), ("getMappedName", "VARARGS", (4,)), ("getDMLib", "NOARGS", (0,))],
    "IAccessControl": [("getAccess", "VARARGS", (2,)), ("releaseAccess", "NOARGS", (0,))],
    "ILocking": [("lock", "O", (1,)), ("unlock", "O", (1,)), ("getLockStatus", "O", (1,)),
                 ("setPlugInMessage", "O", (1,))],
    "IDMSystemCaps": [("queryCapability", "O", (1,)), ("getMetric", "VARARGS", (2,))],
    "IBaseValue": [("getType", "NOARGS", (0,)), ("toString", "NOARGS", (0,))],
    "IValueIter": [("next", "O", (1,)), ("reset", "NOARGS", (0,))],
    "IScriptObserver": [("onOutput", "O", (1,))],
    "IScriptEngine": [("eval", "VARARGS", (1, 2)), ("setVariable", "VARARGS", (2,)), ("getVariable", "O", (1,)),
                      ("defineProc", "VARARGS", (2,)), ("undefineProc", "O", (1,)), ("addObserver", "O", (1,)),
                      ("removeObserver", "O", (1,))],
    "IValueTypeInfo": [("bind", "O", (1,))],
    "IValueTypeLib": [("getValueInfo", "O", (1,))],
    "ITypeValue": [("getValue", "NOARGS", (0,)), ("setValue", "O", (1,))],
    "TypeValue": [("getType", "NOARGS", (0,)), ("toString", "NOARGS", (0,)), ("getValue", "NOARGS", (0,)),
                  ("setValue", "O", (1,))],
}

# The types in registration order with their method-table entries: (entries,
# no arguments, one argument, argument tuple, static getId).
ENTRIES = [
    ("IDMObject", 7, 6, 0, 0, 1), ("ICellViewIter", 3, 1, 1, 0, 1), ("IDMFile", 9, 5, 3, 0, 1),
    ("IDMContainer", 2, 0, 1, 0, 1), ("IDMLib", 5, 1, 3, 0, 1), ("ICell", 4, 1, 2, 0, 1), ("IView", 5, 2, 2, 0, 1),
    ("ICellView", 6, 3, 2, 0, 1), ("IAttr", 3, 2, 0, 0, 1), ("IDMAccess", 7, 1, 3, 2, 1), ("ILib", 47, 6, 17, 23, 1),
    ("IAccessControl", 3, 1, 0, 1, 1), ("ILocking", 5, 0, 4, 0, 1), ("IDMSystemCaps", 3, 0, 1, 1, 1),
    ("IDMObjectStatus", 3, 1, 1, 0, 1), ("IVersion", 4, 2, 1, 0, 1), ("IDMObjectVersion", 3, 0, 2, 0, 1),
    ("IVCMessageObserver", 2, 0, 0, 1, 1), ("IVCSystem", 5, 1, 2, 1, 1), ("IVCPlugIn", 5, 0, 2, 2, 1),
    ("IVersionControl", 15, 0, 3, 11, 1), ("IBaseValue", 3, 2, 0, 0, 1), ("IValueIter", 3, 1, 1, 0, 1),
    ("IScriptObserver", 1, 0, 1, 0, 0), ("IScriptEngine", 8, 0, 4, 3, 1), ("IValueTypeInfo", 2, 0, 1, 0, 1),
    ("IValueTypeLib", 2, 0, 1, 0, 1), ("ITypeValue", 3, 1, 1, 0, 1), ("TypeValue", 4, 3, 1, 0, 0),
]
TYPES = [row[0] for row in ENTRIES]

# The fakes the tests call the wrappers on, by label: (interface, label).
FAKES = [("IDMAccess", "acc"), ("IAccessControl", "ctl"), ("ILocking", "lck"), ("IDMSystemCaps", "caps"),
         ("IBaseValue", "bv"), ("ITypeValue", "tv"), ("IValueIter", "it"), ("IScriptObserver", "obs"),
         ("IScriptEngine", "eng"), ("IValueTypeInfo", "info"), ("IValueTypeLib", "lib"), ("IDMFile", "file"),
         ("ICell", "cell"), ("ICellView", "cv"), ("IPlugInMessage", "msg"), ("IDMObject", "obj"),
         ("IDMContainer", "cont"), ("IDMLib", "dmlib"), ("IView", "view"), ("ICellViewIter", "cvs"),
         ("IAttr", "attr"), ("IAttrIter", "attrs"), ("ILib", "ilib"), ("IDMObjectStatus", "st"),
         ("IVersion", "ver"), ("IDMObjectVersion", "ov"), ("IVCMessageObserver", "vobs"), ("IVCSystem", "vcs"),
         ("IVCPlugIn", "vcp"), ("IVersionControl", "vc")]


class Fakes:
    """One fake per row of FAKES, as attributes named by the labels."""

    def __init__(self):
        qnfakes.setLogging(True)
        qnfakes.takeLog()
        for kind, label in FAKES:
            setattr(self, label, qnfakes.new(kind, label))

    def close(self):
        for _, label in FAKES:
            delattr(self, label)
        qnfakes.destroyAll()
        qnfakes.takeLog()


def address(location):
    """A location as the fakes' log shows it."""
    return "0x%x" % qnfakes.address(location)


def pluginDirectory():
    return os.path.dirname(p._plugin.__file__)


def pythonDirectory():
    return os.path.dirname(os.path.dirname(qn.__file__))


def bad(method, argument, typeName):
    return "in method '%s', argument %d of type '%s'" % (method, argument, typeName)


def null(method, argument, typeName):
    return "invalid null reference in method '%s', argument %d of type '%s'" % (method, argument, typeName)


def prototypes(method, *forms):
    """The NotImplementedError text of an overloaded method: 'T_m' and the forms' prototypes."""
    typeName, name = method.split("_", 1)
    return ("Wrong number or type of arguments for overloaded function '%s'.\n  Possible C/C++ prototypes are:\n"
            % method) + "".join("    qnPlugIn::%s::%s(%s)\n" % (typeName, name, form) for form in forms)


class Case(unittest.TestCase):
    """A test over a fresh set of fakes that checks tables of calls."""

    def setUp(self):
        self.f = Fakes()

    def tearDown(self):
        self.f.close()

    def check(self, rows):
        """rows: (label, call, expected): expected is the list of lines the fakes
        log, or (exception class, text) with nothing logged."""
        for label, call, expected in rows:
            with self.subTest(label):
                if isinstance(expected, list):
                    call()
                    self.assertEqual(qnfakes.takeLog(), expected)
                    continue
                with self.assertRaises(Exception) as caught:
                    call()
                self.assertIs(type(caught.exception), expected[0])
                self.assertEqual(str(caught.exception), expected[1])
                self.assertEqual(qnfakes.takeLog(), [])
