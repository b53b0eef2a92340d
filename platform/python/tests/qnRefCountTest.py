"""Reference counting and memory over many rounds: every test function of "qn",
on its success and its error paths, and the making and dropping of pointer
objects, holders and exceptions leave nothing behind."""
import unittest

import qn
import qnfakes
from qnPyTestSupport import checkLoop

NAMES = ["qnPlugIn::IBaseValue **", "qnPlugIn::ICell **", "qnPlugIn::IDMObjectIter **", "_p_p_qnPlugIn__ITypeValue",
         "qnCommon::IString **", "_p_p_qnCommon__StringImp", "unsigned int *", "double *"]


class Loops(unittest.TestCase):
    def setUp(self):
        self.fake = qnfakes.new("ICell", "cell")
        self.value = qnfakes.new("ITypeValue", "value")

    def tearDown(self):
        del self.fake, self.value
        qnfakes.destroyAll()

    def counters(self):
        return qnfakes.counters(), qnfakes.refCount(self.fake), qnfakes.refCount(self.value)

    def loop(self, body, *watched):
        checkLoop(self, body, watched + (self.fake,), self.counters)

    def test_locations(self):
        names = NAMES

        def body():
            for name in names:
                qn.readLocation(qn.newLocation(name))
                qn.nullLocation(name)
            qn.readLocation(qn.newCharBuffer(40))
            qn.readLocation(qn.newString("text"))

        self.loop(body, *names)

    def test_stored_interfaces_and_strings(self):
        fake, text = self.fake, "stored"

        def body():
            location = qn.newLocation("qnPlugIn::ICell **")
            qnfakes.storeInto(location, fake)
            qn.readLocation(location)
            strings = qn.newLocation("qnCommon::IString **")
            qnfakes.storeInto(strings, text)
            qn.holderText(qn.readLocation(strings))

        self.loop(body, text)

    def test_holders_and_the_session(self):
        value, text = self.value, "held"

        def body():
            qn.holderText(qnfakes.holder("IString", text))
            qnfakes.holder("IBaseValue", value)
            hash(qn.sessionObject())

        self.loop(body, value, text)

    def test_exceptions(self):
        text = "boom"

        def body():
            copy = qnfakes.exceptionCopy("qnWaferError", 101, text)
            try:
                raise qn.qnWaferError(copy)
            except qn.qnException as e:
                e.args[0].getMsg()

        self.loop(body, text)

    def test_error_paths(self):
        bad, location, fake = "nowhere", qn.newLocation("double *"), self.fake

        def body():
            for function, argument in ((qn.newLocation, bad), (qn.newCharBuffer, -1), (qn.readLocation, fake),
                                       (qn.holderText, location), (qn.newString, None), (qn.nullLocation, 5)):
                try:
                    function(argument)
                except (TypeError, ValueError):
                    pass
                else:
                    self.fail(function.__name__)

        self.loop(body, bad, location)


if __name__ == "__main__":
    unittest.main()
