"""What the tests of qn.plugin share: the method tables of the types as the
Parts list them, a set of fakes to call them on, and reading the fakes' log."""
import os

import qn
import qn.plugin as p
import qnfakes

# Each type's methods in table order, getId aside: (name, convention, the
# argument counts that have a form). NOARGS and O take none and one argument.
METHODS = {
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
         ("ICell", "cell"), ("ICellView", "cv"), ("IPlugInMessage", "msg")]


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
