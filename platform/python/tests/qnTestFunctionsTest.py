"""The test functions of "qn": out-parameter locations of every pointer-to-pointer
type, numbers, character buffers and platform strings; reading back what a fake
stored; holder texts; and the refusal of bad input."""
import unittest

import qn
import qnbindtest
import qnfakes

# (location type, interface of the fake stored into it, an interface it refuses).
POINTER_LOCATIONS = [
    ("qnPlugIn::IBaseValue **", "IBaseValue", "ICell"),
    ("qnPlugIn::ICell **", "ICell", "IView"),
    ("qnPlugIn::ICellView **", "ICellView", "ICell"),
    ("qnPlugIn::ICellViewIter **", "ICellViewIter", "ICellIter"),
    ("_p_p_qnPlugIn__IDMContainer", "IDMContainer", "IDMFile"),
    ("qnPlugIn::IDMFile **", "IDMFile", "ICell"),
    ("qnPlugIn::IDMLib **", "IDMLib", "ICell"),
    ("qnPlugIn::IDMObject **", "IDMObject", "IAttr"),
    ("_p_p_qnPlugIn__ITypeValue", "ITypeValue", "IBaseValue"),
    ("qnPlugIn::IVCSystem **", "IVCSystem", "IVCPlugIn"),
    ("qnPlugIn::IVersion **", "IVersion", "IDMObjectVersion"),
    ("qnPlugIn::IView **", "IView", "ICell"),
    ("qnPlugIn::IAttrIter **", "IAttrIter", "IAttr"),
    ("qnPlugIn::ICellIter **", "ICellIter", "IViewIter"),
    ("qnPlugIn::IDMFileIter **", "IDMFileIter", "IDMFile"),
    ("qnPlugIn::IDMLibIter **", "IDMLibIter", "ICellIter"),
    ("qnPlugIn::IDMObjectStatusIter **", "IDMObjectStatusIter", "IDMObjectStatus"),
    ("qnPlugIn::IDMObjectVersionIter **", "IDMObjectVersionIter", "IVersionIter"),
    ("qnPlugIn::IDMObjectIter **", "IDMObjectIter", "IDMObject"),
    ("qnPlugIn::IVersionIter **", "IVersionIter", "IVersion"),
    ("qnPlugIn::IViewIter **", "IViewIter", "IView"),
]

# Derived interfaces stored where a base is declared read back as the base:
# (location type, interface of the fake stored, the type read back).
DERIVED = [
    ("qnPlugIn::IBaseValue **", "ITypeValue", "qnPlugIn::IBaseValue *"),
    ("qnPlugIn::IBaseValue **", "IInt64Value", "qnPlugIn::IBaseValue *"),
    ("_p_p_qnPlugIn__IDMContainer", "ICellView", "qnPlugIn::IDMContainer *"),
    ("qnPlugIn::IDMObject **", "IDMFile", "qnPlugIn::IDMObject *"),
    ("qnPlugIn::IDMObject **", "IDMLib", "qnPlugIn::IDMObject *"),
]

class Fixture(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()
        self.assertEqual(qnfakes.counters(), {"fakes": 0, "strings": 0, "exceptionCopies": 0})


class PointerLocations(Fixture):
    def test_a_location_reads_none_then_what_a_fake_stored(self):
        for name, kind, refused in POINTER_LOCATIONS:
            with self.subTest(name):
                location = qn.newLocation(name)
                self.assertTrue(location.thisown)
                self.assertIsNone(qn.readLocation(location))
                fake = qnfakes.new(kind)
                qnfakes.storeInto(location, fake)
                stored = qn.readLocation(location)
                self.assertEqual(stored, fake)
                self.assertFalse(stored.thisown)
                self.assertEqual(repr(stored).split("'")[1], repr(fake).split("'")[1])
                self.assertEqual(qnfakes.refCount(fake), 1)  # the location's reference, not the reader's
                del stored, location
                self.assertEqual(qnfakes.refCount(fake), 0)

                other = qnfakes.new(refused)
                location = qn.newLocation(name)
                qnfakes.storeInto(location, other)
                self.assertIsNone(qn.readLocation(location))
                self.assertEqual(qnfakes.refCount(other), 0)

    def test_a_derived_interface_reads_back_as_the_declared_one(self):
        for name, kind, declared in DERIVED:
            location = qn.newLocation(name)
            fake = qnfakes.new(kind)
            qnfakes.storeInto(location, fake)
            stored = qn.readLocation(location)
            self.assertEqual(stored, fake, (name, kind))
            self.assertEqual(repr(stored).split("'")[1], declared)

    def test_a_base_pointer_stored_where_a_derived_one_is_read_is_asked_not_reinterpreted(self):
        # What a platform call does with a cell location passed as an IDMObject location.
        location = qn.newLocation("qnPlugIn::ICell **")
        asObject = qnbindtest.recast(location, "_p_p_qnPlugIn__IDMObject")
        for kind, readsBack in (("IView", False), ("ICellView", False), ("IDMObject", False), ("ICell", True)):
            fake = qnfakes.new(kind)
            qnfakes.storeInto(asObject, fake)
            stored = qn.readLocation(location)
            if readsBack:
                self.assertEqual(stored, fake)
            else:
                self.assertIsNone(stored, kind)

    def test_string_locations_read_the_stored_string(self):
        for name in ("qnCommon::IString **", "_p_p_qnCommon__StringImp"):
            location = qn.newLocation(name)
            self.assertIsNone(qn.readLocation(location))
            qnfakes.storeInto(location, "stored")
            self.assertEqual(qnfakes.counters()["strings"], 1)
            self.assertEqual(qn.holderText(qn.readLocation(location)), "stored")
            del location
            self.assertEqual(qnfakes.counters()["strings"], 0)


class OtherLocations(Fixture):
    def test_numbers_characters_and_strings(self):
        for name, stored, expected in (("unsigned int *", 4294967295, 4294967295), ("qn::qnUInt4 *", 7, 7),
                                       ("qnCommon::uint32 *", 0, 0), ("double *", 2.5, 2.5),
                                       ("Quillon_4::qnDouble *", 3, 3.0)):
            location = qn.newLocation(name)
            self.assertEqual(qn.readLocation(location), 0)
            qnfakes.storeInto(location, stored)
            self.assertEqual(qn.readLocation(location), expected)
            self.assertIs(type(qn.readLocation(location)), type(expected))
        for size in (0, 1, 300):
            buffer = qn.newCharBuffer(size)
            self.assertEqual(qn.readLocation(buffer), b"")
            self.assertRegex(repr(buffer), r"'Quillon_4::qnInt1 \*'")
        for text in ("abc", "", "caf\u00e9", "a\0b"):
            self.assertEqual(qn.readLocation(qn.newString(text)), text)

    def test_null_pointers_of_every_location_type(self):
        for name in [row[0] for row in POINTER_LOCATIONS] + ["unsigned int *", "double *", "char *",
                                                              "Quillon_4::qnString *"]:
            null = qn.nullLocation(name)
            self.assertFalse(null.thisown)
            self.assertEqual(qnfakes.address(null), 0)
            with self.assertRaises(ValueError):
                qn.readLocation(null)

    def test_holders_give_their_text(self):
        for value, text in (("hello", "hello"), (None, None), (b"\xff", "\udcff"), ("caf\u00e9", "caf\u00e9")):
            self.assertEqual(qn.holderText(qnfakes.holder("IString", value)), text, value)

    def test_the_session_as_a_database_object(self):
        self.assertEqual(repr(qn.sessionObject()).split("'")[1], "Quillon_4::qnObject *")


class BadInput(Fixture):
    def test_bad_input_raises_type_or_value_errors(self):
        fake = qnfakes.new("ICell")
        cases = [
            (qn.newLocation, ("nowhere **",), ValueError),
            (qn.newLocation, ("qnPlugIn::ICell *",), ValueError),
            (qn.newLocation, ("char *",), ValueError),
            (qn.newLocation, ("Quillon_4::qnString *",), ValueError),
            (qn.newLocation, (5,), TypeError),
            (qn.newLocation, (None,), TypeError),
            (qn.newLocation, (), TypeError),
            (qn.newLocation, ("double *", 1), TypeError),
            (qn.newCharBuffer, (-1,), ValueError),
            (qn.newCharBuffer, ("3",), TypeError),
            (qn.newCharBuffer, (2.0,), TypeError),
            (qn.newString, (b"bytes",), TypeError),
            (qn.newString, (None,), TypeError),
            (qn.newString, ("\udcff",), ValueError),
            (qn.nullLocation, ("nowhere",), ValueError),
            (qn.readLocation, (fake,), TypeError),
            (qn.readLocation, (qn.sessionObject(),), TypeError),
            (qn.readLocation, (5,), TypeError),
            (qn.readLocation, (None,), TypeError),
            (qn.readLocation, (qn.newLocation("double *"), 1), TypeError),
            (qn.holderText, (qn.newLocation("double *"),), TypeError),
            (qn.holderText, (qn.nullLocation("qnCommon::IString **"),), TypeError),
            (qn.holderText, (fake,), TypeError),
            (qn.holderText, ("text",), TypeError),
            (qn.sessionObject, (1,), TypeError),
        ]
        for function, args, error in cases:
            with self.assertRaises(error, msg=(function.__name__, args)):
                function(*args)


if __name__ == "__main__":
    unittest.main()
