"""The fakes module as the binding's tests use it: a fake of every interface,
their operations in slot order, and the refusal of configurations a fake
cannot carry out."""
import unittest

import qn
import qnbindtest
import qnfakes

INTERFACES = [
    "IDMObject", "IDMFile", "IDMContainer", "IDMLib", "ICell", "IView", "ICellView", "ICellViewIter", "IAttr",
    "IDMObjectIter", "IDMFileIter", "ICellIter", "IViewIter", "IDMLibIter", "IAttrIter", "IDMObjectStatusIter",
    "IVersionIter", "IDMObjectVersionIter", "IPlugInMessage", "IDMAccess", "IAccessControl", "ILocking",
    "IDMSystemCaps", "ILib", "IDMObjectStatus", "IVersion", "IDMObjectVersion", "IVCMessageObserver", "IVCSystem",
    "IVCPlugIn", "IVersionControl", "IBaseValue", "ITypeValue", "IStringValue", "ICharValue", "IByteValue",
    "IInt16Value", "IUInt16Value", "IInt32Value", "IUInt32Value", "IInt64Value", "IUInt64Value", "IValueIter",
    "IScriptObserver", "IScriptEngine", "IValueTypeInfo", "IValueTypeLib",
]

THROW_KINDS = [
    "qnException", "qnCompatibilityError", "qnError", "qnOSError", "qnSocketError", "qnDesignException",
    "qnDesignError", "qnDMException", "qnDMError", "qnTechException", "qnTechError", "qnWaferException",
    "qnWaferError", "derivedTechError", "IException", "qnsException", "qnsIndexErrorException",
    "qnsCallbackFailure", "runtime_error", "bad_alloc", "nonException",
]


class Fakes(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()
        self.assertEqual(qnfakes.counters()["fakes"], 0)

    def test_every_interface_has_a_fake_of_its_pointer_type(self):
        self.assertEqual(qnfakes.kinds(), INTERFACES)
        for kind in INTERFACES:
            fake = qnfakes.new(kind, "f")
            self.assertIs(qnfakes.converts(fake, fake), True)
            self.assertEqual(qnfakes.refCount(fake), 0)
        self.assertEqual(qnfakes.counters()["fakes"], len(INTERFACES))
        # The typed value fakes are of the typed value records.
        self.assertEqual(repr(qnfakes.new("IUInt16Value")).split("'")[1], "qnPlugIn::IUInt16Value *")
        self.assertEqual(qnbindtest.describe("_p_qnPlugIn__IValueT_unsigned_short_t")[0],
                         "qnPlugIn::IValue< unsigned short > *|qnPlugIn::IUInt16Value *")

    def test_operations_are_listed_in_slot_order_with_their_bases_first(self):
        self.assertEqual(qnfakes.ops("ICellView"), [
            "isContainer", "isLib", "isCell", "isView", "isCellView", "isDMFile", "getDMFiles", "getCell",
            "getView", "getCellName", "getViewName", "getViewType"])
        lib = qnfakes.ops("ILib")
        self.assertEqual(len(lib), 53)
        self.assertEqual(lib[:3], ["init", "libExists", "libPreCreate"])
        self.assertEqual(lib[-6:], ["setAttributes", "getPath", "fileCreate", "fileValidateDestroy", "fileDestroy",
                                    "exists"])
        self.assertEqual(qnfakes.ops("IVersionControl").count("getStatus"), 2)
        self.assertEqual(qnfakes.ops("IPlugInMessage"), [])
        self.assertEqual(qnfakes.throwKinds(), THROW_KINDS)

    def test_a_fake_destroyed_alone_leaves_the_others(self):
        a, b = qnfakes.new("ICell", "a"), qnfakes.new("ICell", "b")
        qnfakes.destroy(a)
        self.assertEqual(qnfakes.counters()["fakes"], 1)
        with self.assertRaises(TypeError):
            qnfakes.destroy(a)  # no longer a live fake
        self.assertEqual(qnfakes.refCount(b), 0)

    def test_an_overload_is_configured_alone_by_its_row_id(self):
        # The binding's tests call the overloads (and see which one answered).
        lib = qnfakes.new("ILib", "lib")
        for op in ("viewPreFind2", "cellViewPreFind3", "getPath2"):
            qnfakes.setThrow(lib, op, "qnsException", 101, op)
        qnfakes.setOut(lib, "getPath2", "p")
        for op in ("viewPreFind4", "getPath3", "getStatus2"):
            with self.assertRaises(ValueError, msg=op):
                qnfakes.setThrow(lib, op, "qnsException")
        qnfakes.clear(lib)

    def test_configurations_a_fake_cannot_carry_out_are_refused(self):
        cell = qnfakes.new("ICell", "c")
        cases = [
            (qnfakes.new, ("INothing",), ValueError),
            (qnfakes.new, ("ICell", "c", int), TypeError),
            (qnfakes.setResult, (cell, "nothing", 1), ValueError),
            (qnfakes.setResult, (qn.sessionObject(), "isLib", 1), TypeError),
            (qnfakes.setResult, (cell, "isLib", object()), TypeError),
            (qnfakes.setThrow, (cell, "isLib", "nothing"), ValueError),
            (qnfakes.setThrow, (cell, "isLib", "qnError", 103), ValueError),  # 103 formats numbers
            (qnfakes.exceptionCopy, ("runtime_error", 101, "x"), ValueError),
            (qnfakes.exceptionCopy, ("qnDesignError", 1001, "x"), ValueError),
            (qnfakes.holder, ("ICell", cell), ValueError),
            (qnfakes.storeInto, (qn.nullLocation("qnPlugIn::ICell **"), cell), TypeError),
            (qnfakes.storeInto, (qn.newString("x"), cell), TypeError),
            (qnfakes.converts, (cell, 5), TypeError),
        ]
        for function, args, error in cases:
            with self.assertRaises(error, msg=(function.__name__, args)):
                function(*args)
        for kind in THROW_KINDS + [None]:
            qnfakes.setThrow(cell, "isLib", kind)
        qnfakes.setResult(cell, "isLib", [1, 2.5, "x", b"y", None, cell])
        qnfakes.clear(cell)


if __name__ == "__main__":
    unittest.main()
