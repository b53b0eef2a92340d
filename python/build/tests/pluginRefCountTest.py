"""Reference counting and memory over many rounds: every wrapper of the value,
script, access, locking and capability types on its success and its failure
paths, each kind of exception a platform call throws, TypeValues, holders,
identifiers and releases leave nothing behind."""
import unittest

import qn
import qn.plugin as p
import qnfakes
from pluginTestSupport import Fakes
from qnPyTestSupport import checkLoop


class Loops(unittest.TestCase):
    def setUp(self):
        self.f = Fakes()
        qnfakes.setLogging(False)  # the log would grow by a line per call
        self.held = qnfakes.new("ITypeValue", "held")
        for fake, op in ((self.f.eng, "eval"), (self.f.eng, "getVariable"), (self.f.info, "bind")):
            qnfakes.setResult(fake, op, self.held)
        qnfakes.setResult(self.f.lib, "getValueInfo", self.f.info)
        qnfakes.setResult(self.f.bv, "toString", "text")
        qnfakes.setResult(self.f.bv, "getType", "type")
        qnfakes.setResult(self.f.tv, "getValue", self.f.cell)
        qnfakes.setOut(self.f.it, "next", self.f.tv)
        qnfakes.setOut(self.f.caps, "getMetric", 3)

    def tearDown(self):
        del self.held
        self.f.close()
        qnfakes.setLogging(True)

    def counters(self):
        f = self.f
        return qnfakes.counters(), [qnfakes.refCount(fake) for fake in (self.held, f.tv, f.bv, f.cell, f.info, f.obs)]

    def loop(self, body, *watched):
        checkLoop(self, body, watched + (self.held, self.f.tv, self.f.cell), self.counters)

    def test_success_paths(self):
        f = self.f
        name, text = "v", "\u00e9 text"
        names = qn.newLocation("qnCommon::IString **")
        unsigned, real = qn.newLocation("unsigned int *"), qn.newLocation("double *")

        def body():
            f.acc.add(f.cell)
            f.acc.add(f.cv, True)
            f.acc.addLeader(f.file)
            f.acc.create(None)
            f.acc.destroy(f.cell)
            f.acc.getMappedName(1, text, 7, names)
            f.acc.getDMLib()
            f.ctl.getAccess(1, 4294967295)
            f.ctl.releaseAccess()
            f.lck.lock(f.file)
            f.lck.unlock(f.file)
            f.lck.getLockStatus(None)
            f.lck.setPlugInMessage(f.msg)
            f.caps.queryCapability(text)
            f.caps.getMetric(name, unsigned)
            f.caps.getMetric(name, real)
            f.bv.getType()
            qn.holderText(f.bv.toString())
            f.it.next(qn.newLocation("qnPlugIn::IBaseValue **"))  # the location releases what was stored
            f.it.reset()
            f.obs.onOutput(text)
            f.eng.eval(text)
            f.eng.eval(name, f.it)
            f.eng.setVariable(name, f.tv)
            f.eng.getVariable(name)
            f.eng.defineProc(name, f.bv)
            f.eng.undefineProc(name)
            f.eng.addObserver(f.obs)
            f.eng.removeObserver(f.obs)
            f.info.bind(f.cell)
            f.lib.getValueInfo(name)
            f.tv.getValue()
            f.tv.setValue(f.cell)
            value = p.TypeValue(f.cell, text)
            value.getType()
            value.getValue()
            value.setValue(None)
            qn.holderText(value.toString())
            value.__init__(None, name)  # the first TypeValue goes
            p.IBaseValue.getId()
            p.cvar.IID_ILib
            f.tv == f.bv
            f.cell < f.bv

        self.loop(body, name, text, names, unsigned, real)

    def test_failure_paths(self):
        f = self.f
        wrong, big, nul = b"bytes", 2 ** 40, "a\0b"
        values = qn.newLocation("qnPlugIn::ICell **")
        calls = [
            lambda: f.acc.add(f.cell, 0), lambda: f.acc.add(), lambda: f.acc.add(wrong),
            lambda: f.acc.getMappedName(big, "a", 0, None), lambda: f.acc.getMappedName(1, wrong, 1, None),
            lambda: f.acc.getMappedName(1, "a", 1, None), lambda: f.acc.getMappedName(1, "a", 1, values),
            lambda: f.acc.getMappedName(1), lambda: f.ctl.getAccess(2, 10), lambda: f.ctl.getAccess(2, -1),
            lambda: f.ctl.getAccess(5, "x"), lambda: f.ctl.getAccess(0, big), lambda: f.ctl.getAccess(wrong, 0),
            lambda: f.lck.lock(f.cell), lambda: f.lck.setPlugInMessage(wrong), lambda: f.caps.queryCapability(nul),
            lambda: f.caps.queryCapability("\udcff"), lambda: f.caps.getMetric("m", None),
            lambda: f.caps.getMetric("m", 5), lambda: f.caps.getMetric("m"), lambda: f.caps.getMetric(wrong, values),
            lambda: f.it.next(f.bv), lambda: f.it.next(None), lambda: f.eng.eval(), lambda: f.eng.eval(wrong),
            lambda: f.eng.eval("f", f.bv), lambda: f.eng.setVariable("v", p.TypeValue(None, "t")),
            lambda: f.eng.setVariable("v"), lambda: f.eng.addObserver(f.tv), lambda: f.info.bind(big),
            lambda: f.tv.setValue(wrong), lambda: p.TypeValue(big, "t"), lambda: p.TypeValue(None, None),
            lambda: p.TypeValue(None), lambda: p.TypeValue.__new__(p.TypeValue).getValue(),
            lambda: p.IDMFile(), lambda: setattr(p.cvar, "IID_ILib", None), lambda: setattr(p.IDMAccess, "x", 1),
            lambda: f.cell < big,
        ]

        def body():
            for call in calls:
                try:
                    call()
                except (TypeError, ValueError, OverflowError, NotImplementedError, AttributeError):
                    pass
                else:
                    self.fail("no error")

        self.loop(body, wrong, big, nul, values)

    def test_each_throw_kind(self):
        f = self.f
        kinds = qnfakes.throwKinds()
        calls = [(f.bv, "getType", lambda: f.bv.getType()), (f.eng, "eval", lambda: f.eng.eval("x")),
                 (f.acc, "getMappedName", lambda: f.acc.getMappedName(1, "a", 1, names))]
        names = qn.newLocation("qnCommon::IString **")

        def body():
            for kind in kinds:
                for fake, op, call in calls:
                    qnfakes.setThrow(fake, op, kind, 101, "boom")
                    try:
                        call()
                    except (qn.qnException, RuntimeError, IndexError, MemoryError) as e:
                        if isinstance(e, qn.qnException):
                            e.args[0].getMsg()
                    else:
                        self.fail(kind)
                    qnfakes.setThrow(fake, op, None)

        self.loop(body, *kinds)

    def test_releases(self):
        f = self.f

        def body():
            owned = qnfakes.new("IScriptObserver", "owned")
            owned.thisown = True
            del owned
            p.TypeValue(None, "gone")
            qnfakes.holder("IBaseValue", f.tv)

        self.loop(body)


if __name__ == "__main__":
    unittest.main()
