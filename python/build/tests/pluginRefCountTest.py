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
        fakes = (self.held, f.tv, f.bv, f.cell, f.info, f.obs, f.view, f.cv, f.vcs, f.vobs, f.obj, f.attrs)
        return qnfakes.counters(), [qnfakes.refCount(fake) for fake in fakes]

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

    def test_dm_library_and_version_control_success_paths(self):
        f = self.f
        for fake, op in ((f.file, "getName"), (f.cv, "getCellName"), (f.attr, "getValue"), (f.vcs, "getName"),
                         (f.ver, "getDisplayName"), (f.dmlib, "getLibName")):
            qnfakes.setResult(fake, op, "name")
        qnfakes.setOut(f.cv, "getView", f.view)
        qnfakes.setOut(f.vc, "getVCSystem", f.vcs)
        qnfakes.setOut(f.ilib, "getPath", "/p")
        qnfakes.setOut(f.ilib, "cellViewFindViewType", "t" * 255)
        qnfakes.setResult(f.vc, "getStatus", 4294967295)
        text, long = "\u00e9 c", "l" * 300
        files, status = qn.newLocation("qnPlugIn::IDMFileIter **"), qn.newLocation("qnPlugIn::IDMObjectStatusIter **")
        objects, cells = qn.newLocation("qnPlugIn::IDMObject **"), qn.newLocation("qnPlugIn::ICell **")

        def body():
            f.cv.isLib()
            f.file.isTech()
            qn.holderText(f.file.getName())
            f.file.getParent(cells)
            f.cont.getDMFiles(files)
            qn.holderText(f.cv.getCellName())
            f.cv.getView(qn.newLocation("qnPlugIn::IView **"))  # the location releases what was stored
            f.cvs.next(qn.newLocation("qnPlugIn::ICellView **"))
            f.cvs.reset()
            f.attr.getValue()
            f.dmlib.getLibName()
            f.ilib.init(text, "p", 1, None, f.acc)
            f.ilib.init(text, "p", 2, "w", f.acc, f.attrs)
            f.ilib.cellCreate(text)
            f.ilib.viewPreFind()
            f.ilib.viewPreFind(text)
            f.ilib.cellViewFindViewType("c", "v", "x")
            f.ilib.cellViewFindViewType(text, None, long)
            f.ilib.cellViewPreFind(None)
            f.ilib.cellViewPreFind(f.cell)
            f.ilib.cellViewPreFind()
            f.ilib.fileCreate(text, f.cv, True)
            f.ilib.fileCreate(f.file, 1)
            f.ilib.fileFind(text, f.cell)
            f.ilib.getPath(f.file, qn.newLocation("qnCommon::IString **"))
            f.ilib.getPath(f.file, 0, qn.newLocation("qnCommon::IString **"))
            f.ilib.exists(f.file, 1)
            f.vc.getVCSystem(qn.newLocation("qnPlugIn::IVCSystem **"))
            f.vc.addObserver(f.vobs)
            f.vc.getStatus(f.obj)
            f.vc.getStatus(f.cell, 5)
            f.vc.getStatus(status, f.cont)
            f.vc.getStatus(status, f.cont, 1, 2)
            f.vc.getControlledObjects(qn.newLocation("qnPlugIn::IDMObjectIter **"), 2, f.obj, True)
            f.vc.commitEdits(f.obj, text)
            f.vc.unsetControlled(f.obj, False)
            f.vcs.testCapability(3)
            qn.holderText(f.vcs.getName())
            f.vcp.newVersionObject(qn.newLocation("qnPlugIn::IVersion **"))
            f.vcp.init("dm", text, None, f.attrs)
            f.vobs.onMessageOut(f.obj, 1, 2, text)
            f.ver.compare(f.ver)
            f.ver.getDisplayName()
            f.ov.getDMObject(objects)
            f.st.getStatus()
            p.ILib.getId()

        self.loop(body, text, long, files, status, objects, cells, f.view, f.vcs, f.vobs, f.attrs, f.obj)

    def test_dm_library_and_version_control_failure_paths(self):
        f = self.f
        wrong, big, nul = b"bytes", 2 ** 40, "a\0b"
        strings, status = qn.newLocation("qnCommon::IString **"), qn.newLocation("qnPlugIn::IDMObjectStatusIter **")
        calls = [
            lambda: f.cv.getView(None), lambda: f.cv.getView(f.view), lambda: f.file.getParent(strings),
            lambda: p.ICell.__new__(p.ICell).getName(), lambda: f.cvs.next(wrong),
            lambda: f.ilib.exists(f.file, 2), lambda: f.ilib.exists(f.file, big),
            lambda: f.ilib.getPath(f.file, 5, None),
            lambda: f.ilib.init("l", "p", 3, "w", f.acc), lambda: f.ilib.init("l", "p", 0, "w"),
            lambda: f.ilib.init("l", "p", 3, nul, f.acc, f.attrs), lambda: f.ilib.fileCreate("a", f.cell, 1),
            lambda: f.ilib.cellViewPreFind(f.cv), lambda: f.ilib.cellViewPreFind(1, 2), lambda: f.ilib.viewPreFind(5),
            lambda: f.ilib.cellViewFindViewType("c", "v", wrong), lambda: f.ilib.cellCreate(wrong),
            lambda: f.ilib.viewCreate("v"), lambda: f.vc.getStatus(f.obj, p.IDMObjectStatus.cAllStatus),
            lambda: f.vc.getStatus(None, "s"), lambda: f.vc.getStatus(status, f.cont, big),
            lambda: f.vc.getStatus(), lambda: f.vc.makeEditable(f.obj), lambda: f.vc.commitEdits(f.obj, "c", 1),
            lambda: f.vc.getWorkingVersion(f.ver, f.obj), lambda: f.vcs.testCapability(-1),
            lambda: f.vcp.init("a", "b", f.acc), lambda: f.vcp.newVersionObject(None, "d"),
            lambda: f.vobs.onMessageOut(f.obj, big, 0, "t"), lambda: f.ver.compare(wrong),
        ]

        def body():
            for call in calls:
                try:
                    call()
                except (TypeError, ValueError, OverflowError, NotImplementedError):
                    pass
                else:
                    self.fail("no error")

        self.loop(body, wrong, big, nul, strings, status, f.attrs, f.obj)

    def test_dm_library_and_version_control_throws(self):
        f = self.f
        calls = [(f.file, "getName", lambda: f.file.getName()),
                 (f.ilib, "init", lambda: f.ilib.init("l", "p", 0, "w", None)),
                 (f.ilib, "cellViewFindViewType", lambda: f.ilib.cellViewFindViewType("c", "v", "x" * 300)),
                 (f.vc, "getStatus", lambda: f.vc.getStatus(f.obj, 5))]

        def body():
            for fake, op, call in calls:
                qnfakes.setThrow(fake, op, "qnDMError", 101, "boom")
                try:
                    call()
                except qn.qnDMError as e:
                    e.args[0].getMsg()
                else:
                    self.fail(op)
                qnfakes.setThrow(fake, op, None)

        self.loop(body)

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
