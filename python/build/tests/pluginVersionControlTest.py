"""The version-control types: every method a call of its one operation, the
defaults of the overloaded methods, getStatus's trial of the object form at
two arguments, and unsigned results."""
import sys
import unittest

import qn
import qn.plugin as p
import qnfakes
from pluginDMObjectTest import checkEveryMethod
from pluginTestSupport import Case, address, bad, null, prototypes

VC_TYPES = ["IVersionControl", "IVCPlugIn", "IVCSystem", "IVCMessageObserver", "IVersion", "IDMObjectVersion",
            "IDMObjectStatus"]
O, CONT, B, T, U = "qnPlugIn::IDMObject *", "qnPlugIn::IDMContainer *", "bool", "char const *", "qn::qnUInt4"
# The forms of each overloaded method, in the order its message lists them.
OVERLOADED = [
    ("IVersionControl", "getStatus",
     [O + "," + U, O, "qnPlugIn::IDMObjectStatusIter *&,%s,%s,%s" % (CONT, U, U),
      "qnPlugIn::IDMObjectStatusIter *&,%s,%s" % (CONT, U), "qnPlugIn::IDMObjectStatusIter *&," + CONT]),
    ("IVersionControl", "getControlledObjects",
     ["qnPlugIn::IDMObjectIter *&,%s,%s,%s" % (U, O, B), "qnPlugIn::IDMObjectIter *&,%s,%s" % (U, O),
      "qnPlugIn::IDMObjectIter *&," + U, "qnPlugIn::IDMObjectIter *&"]),
    ("IVersionControl", "getWorkingVersions",
     ["qnPlugIn::IDMObjectVersionIter *&,%s,%s" % (CONT, U), "qnPlugIn::IDMObjectVersionIter *&," + CONT]),
    ("IVersionControl", "update",
     ["qnPlugIn::IVersion *,%s,%s,%s" % (O, B, T), "qnPlugIn::IVersion *,%s,%s" % (O, B), "qnPlugIn::IVersion *," + O]),
    ("IVersionControl", "makeEditable", [",".join((O, B, B, T)), ",".join((O, B, B)), ",".join((O, B))]),
    ("IVersionControl", "cancelEdit", [",".join((O, B, T)), ",".join((O, B)), O]),
    ("IVersionControl", "commitEdits",
     [",".join((O, T, B, B, T)), ",".join((O, T, B, B)), ",".join((O, T, B)), ",".join((O, T))]),
    ("IVersionControl", "setControlled", [",".join((O, B, T)), ",".join((O, B)), O]),
    ("IVersionControl", "unsetControlled", [",".join((O, B, B, T)), ",".join((O, B, B)), ",".join((O, B)), O]),
    ("IVCPlugIn", "newVersionObject", ["qnPlugIn::IVersion *&,char const *", "qnPlugIn::IVersion *&"]),
    ("IVCSystem", "newVersionObject", ["qnPlugIn::IVersion *&,char const *", "qnPlugIn::IVersion *&"]),
]


def message(typeName, method):
    return prototypes("%s_%s" % (typeName, method), *dict(((t, m), f) for t, m, f in OVERLOADED)[typeName, method])


class Methods(Case):
    def locations(self):
        names = {"system": "qnPlugIn::IVCSystem **", "status": "qnPlugIn::IDMObjectStatusIter **",
                 "objects": "qnPlugIn::IDMObjectIter **", "versions": "qnPlugIn::IVersionIter **",
                 "version": "qnPlugIn::IVersion **", "objectVersions": "qnPlugIn::IDMObjectVersionIter **",
                 "attrs": "qnPlugIn::IAttrIter **", "libs": "qnPlugIn::IDMLibIter **",
                 "object": "qnPlugIn::IDMObject **"}
        made = {key: qn.newLocation(name) for key, name in names.items()}
        return made, {key: address(location) for key, location in made.items()}

    def test_every_method_calls_its_one_operation(self):
        f = self.f
        at, a = self.locations()
        rows = [
            ("IVersionControl", "vc", "getVCSystem", (at["system"],), "vc.getVCSystem(%s)" % a["system"]),
            ("IVersionControl", "vc", "addObserver", (f.vobs,), "vc.addObserver(vobs)"),
            ("IVersionControl", "vc", "removeObserver", (None,), "vc.removeObserver(null)"),
            ("IVersionControl", "vc", "getStatus", (f.obj, 5), "vc.getStatus(obj, 5)"),
            ("IVersionControl", "vc", "getControlledObjects", (at["objects"],),
             "vc.getControlledObjects(%s, 4, null, false)" % a["objects"]),
            ("IVersionControl", "vc", "getVersions", (at["versions"], f.file),
             "vc.getVersions(%s, file)" % a["versions"]),
            ("IVersionControl", "vc", "getWorkingVersion", (at["version"], f.cell),
             "vc.getWorkingVersion(%s, cell)" % a["version"]),
            ("IVersionControl", "vc", "getWorkingVersions", (at["objectVersions"], f.cont),
             "vc.getWorkingVersions(%s, cont, 4)" % a["objectVersions"]),
            ("IVersionControl", "vc", "update", (f.ver, f.obj), "vc.update(ver, obj, true, null)"),
            ("IVersionControl", "vc", "makeEditable", (f.obj, True), "vc.makeEditable(obj, true, true, null)"),
            ("IVersionControl", "vc", "cancelEdit", (f.obj,), "vc.cancelEdit(obj, true, null)"),
            ("IVersionControl", "vc", "commitEdits", (f.obj, "c"), 'vc.commitEdits(obj, "c", true, false, null)'),
            ("IVersionControl", "vc", "setControlled", (f.obj,), "vc.setControlled(obj, true, null)"),
            ("IVersionControl", "vc", "unsetControlled", (f.obj,), "vc.unsetControlled(obj, true, true, null)"),
            ("IVCPlugIn", "vcp", "init", ("dm", "l", f.acc, f.attrs), 'vcp.init("dm", "l", acc, attrs)'),
            ("IVCPlugIn", "vcp", "setAttributes", (f.attrs,), "vcp.setAttributes(attrs)"),
            ("IVCPlugIn", "vcp", "getAttributes", (at["attrs"],), "vcp.getAttributes(%s)" % a["attrs"]),
            ("IVCPlugIn", "vcp", "newVersionObject", (at["version"], "d"),
             'vcp.newVersionObject(%s, "d")' % a["version"]),
            ("IVCSystem", "vcs", "getName", (), "vcs.getName()"),
            ("IVCSystem", "vcs", "testCapability", (14,), "vcs.testCapability(14)"),
            ("IVCSystem", "vcs", "getControlledLibs", (at["libs"],), "vcs.getControlledLibs(%s)" % a["libs"]),
            ("IVCSystem", "vcs", "newVersionObject", (at["version"],), "vcs.newVersionObject(%s, null)" % a["version"]),
            ("IVCMessageObserver", "vobs", "onMessageOut", (f.obj, 1, 2, "t"), 'vobs.onMessageOut(obj, 1, 2, "t")'),
            ("IVersion", "ver", "getVCSystemName", (), "ver.getVCSystemName()"),
            ("IVersion", "ver", "getDisplayName", (), "ver.getDisplayName()"),
            ("IVersion", "ver", "compare", (None,), "ver.compare(null)"),
            ("IDMObjectVersion", "ov", "getDMObject", (at["object"],), "ov.getDMObject(%s)" % a["object"]),
            ("IDMObjectVersion", "ov", "getVersion", (at["version"],), "ov.getVersion(%s)" % a["version"]),
            ("IDMObjectStatus", "st", "getDMObject", (at["object"],), "st.getDMObject(%s)" % a["object"]),
            ("IDMObjectStatus", "st", "getStatus", (), "st.getStatus()"),
        ]
        checkEveryMethod(self, rows, VC_TYPES)

    def test_overloaded_doc_strings_and_messages_come_from_the_same_forms(self):
        self.assertEqual(p.IVersionControl.getStatus.__doc__,
                         "\ngetStatus(IDMObject object, qn::qnUInt4 mask) -> qn::qnUInt4\n"
                         "getStatus(IDMObject object) -> qn::qnUInt4\n"
                         "getStatus(qnPlugIn::IDMObjectStatusIter *& info, IDMContainer cont, qn::qnUInt4 depth, "
                         "qn::qnUInt4 mask)\n"
                         "getStatus(qnPlugIn::IDMObjectStatusIter *& info, IDMContainer cont, qn::qnUInt4 depth)\n"
                         "getStatus(qnPlugIn::IDMObjectStatusIter *& info, IDMContainer cont)\n")
        self.assertEqual(p.IVCSystem.newVersionObject.__doc__,
                         "\nnewVersionObject(qnPlugIn::IVersion *& version, char const * displayName=None)\n"
                         "newVersionObject(qnPlugIn::IVersion *& version)\n")
        self.assertEqual(p.IVersionControl.getVCSystem.__doc__, "getVCSystem(qnPlugIn::IVCSystem *& system)")
        self.assertEqual(p.IVersion.compare.__doc__, "compare(IVersion other) -> qn::qnUInt4")
        f = self.f
        receivers = {"IVersionControl": f.vc, "IVCPlugIn": f.vcp, "IVCSystem": f.vcs}
        for typeName, method, forms in OVERLOADED:
            doc = getattr(getattr(p, typeName), method).__doc__
            self.assertTrue(doc.startswith("\n") and doc.endswith("\n"), method)
            self.assertEqual(len(doc.strip("\n").split("\n")), len(forms), method)
            for count in (0, 6):
                with self.subTest("%s.%s with %d" % (typeName, method, count)):
                    with self.assertRaises(NotImplementedError) as caught:
                        getattr(receivers[typeName], method)(*[None] * count)
                    self.assertEqual(str(caught.exception), message(typeName, method))
        self.assertEqual(qnfakes.takeLog(), [])


class EdgeCases(Case):
    def test_getStatus(self):
        f = self.f
        status = qn.newLocation("qnPlugIn::IDMObjectStatusIter **")
        s = address(status)
        qnfakes.setResult(f.vc, "getStatus", 37)
        self.assertEqual(f.vc.getStatus(f.cell, 5), 37)
        self.assertIsNone(f.vc.getStatus(status, f.cont))
        self.assertEqual(qnfakes.takeLog(), ["vc.getStatus(cell, 5)", "vc.getStatus(%s, cont, 4, 4294967295)" % s])
        self.check([
            ("(obj)", lambda: f.vc.getStatus(f.obj), ["vc.getStatus(obj, 4294967295)"]),
            ("(None)", lambda: f.vc.getStatus(None), ["vc.getStatus(null, 4294967295)"]),
            ("(None, 5)", lambda: f.vc.getStatus(None, 5), ["vc.getStatus(null, 5)"]),
            ("(obj, True)", lambda: f.vc.getStatus(f.obj, True), ["vc.getStatus(obj, 1)"]),
            ("(obj, 4294967295)", lambda: f.vc.getStatus(f.obj, 4294967295), ["vc.getStatus(obj, 4294967295)"]),
            ("(loc, lib)", lambda: f.vc.getStatus(status, f.dmlib), ["vc.getStatus(%s, dmlib, 4, 4294967295)" % s]),
            ("(loc, cont, 2)", lambda: f.vc.getStatus(status, f.cont, 2),
             ["vc.getStatus(%s, cont, 2, 4294967295)" % s]),
            ("(loc, None, 2, 8)", lambda: f.vc.getStatus(status, None, 2, 8), ["vc.getStatus(%s, null, 2, 8)" % s]),
            ("(obj, cAllStatus)", lambda: f.vc.getStatus(f.obj, p.IDMObjectStatus.cAllStatus),
             (TypeError, bad("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("(obj, 2**32)", lambda: f.vc.getStatus(f.obj, 2 ** 32),
             (TypeError, bad("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("(None, 's')", lambda: f.vc.getStatus(None, "s"),
             (ValueError, null("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("(value, 5)", lambda: f.vc.getStatus(f.bv, 5),
             (TypeError, bad("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("(value)", lambda: f.vc.getStatus(f.bv), (TypeError, bad("IVersionControl_getStatus", 2, O))),
            ("(loc, obj)", lambda: f.vc.getStatus(status, f.obj),
             (TypeError, bad("IVersionControl_getStatus", 3, CONT))),
            ("(obj, cont, 1)", lambda: f.vc.getStatus(f.obj, f.cont, 1),
             (TypeError, bad("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("(loc, cont, -1)", lambda: f.vc.getStatus(status, f.cont, -1),
             (OverflowError, bad("IVersionControl_getStatus", 4, U))),
            ("(loc, cont, 1.0)", lambda: f.vc.getStatus(status, f.cont, 1.0),
             (TypeError, bad("IVersionControl_getStatus", 4, U))),
            ("(loc, cont, 1, 2**32)", lambda: f.vc.getStatus(status, f.cont, 1, 2 ** 32),
             (OverflowError, bad("IVersionControl_getStatus", 5, U))),
            ("(null loc, cont)", lambda: f.vc.getStatus(qn.nullLocation("qnPlugIn::IDMObjectStatusIter **"), f.cont),
             (ValueError, null("IVersionControl_getStatus", 2, "qnPlugIn::IDMObjectStatusIter *&"))),
            ("five", lambda: f.vc.getStatus(status, f.cont, 1, 2, 3),
             (NotImplementedError, message("IVersionControl", "getStatus"))),
            ("pointerless", lambda: p.IVersionControl.__new__(p.IVersionControl).getStatus(f.obj, 5),
             (TypeError, bad("IVersionControl_getStatus", 1, "qnPlugIn::IVersionControl *"))),
        ])

    def test_defaults_and_conversions_of_the_other_methods(self):
        f = self.f
        objects, version = qn.newLocation("qnPlugIn::IDMObjectIter **"), qn.newLocation("qnPlugIn::IVersion **")
        working, cells = qn.newLocation("qnPlugIn::IDMObjectVersionIter **"), qn.newLocation("qnPlugIn::ICell **")
        o, v = address(objects), address(version)
        self.check([
            ("getControlledObjects(loc, 2)", lambda: f.vc.getControlledObjects(objects, 2),
             ["vc.getControlledObjects(%s, 2, null, false)" % o]),
            ("getControlledObjects(loc, 2, obj)", lambda: f.vc.getControlledObjects(objects, 2, f.obj),
             ["vc.getControlledObjects(%s, 2, obj, false)" % o]),
            ("getControlledObjects(loc, 0, None, True)", lambda: f.vc.getControlledObjects(objects, 0, None, True),
             ["vc.getControlledObjects(%s, 0, null, true)" % o]),
            ("getControlledObjects(None)", lambda: f.vc.getControlledObjects(None),
             (ValueError, null("IVersionControl_getControlledObjects", 2, "qnPlugIn::IDMObjectIter *&"))),
            ("getWorkingVersions(loc, cell, 1)", lambda: f.vc.getWorkingVersions(working, f.cell, 1),
             ["vc.getWorkingVersions(%s, cell, 1)" % address(working)]),
            ("getWorkingVersions(loc, obj)", lambda: f.vc.getWorkingVersions(working, f.obj),
             (TypeError, bad("IVersionControl_getWorkingVersions", 3, CONT))),
            ("update(ver, obj, False)", lambda: f.vc.update(f.ver, f.obj, False), ["vc.update(ver, obj, false, null)"]),
            ('update(ver, obj, True, "o")', lambda: f.vc.update(f.ver, f.obj, True, "o"),
             ['vc.update(ver, obj, true, "o")']),
            ("update(obj, obj)", lambda: f.vc.update(f.obj, f.obj),
             (TypeError, bad("IVersionControl_update", 2, "qnPlugIn::IVersion *"))),
            ("makeEditable(obj)", lambda: f.vc.makeEditable(f.obj),
             (NotImplementedError, message("IVersionControl", "makeEditable"))),
            ("makeEditable(obj, False, False)", lambda: f.vc.makeEditable(f.obj, False, False),
             ["vc.makeEditable(obj, false, false, null)"]),
            ('cancelEdit(obj, False, "o")', lambda: f.vc.cancelEdit(f.obj, False, "o"),
             ['vc.cancelEdit(obj, false, "o")']),
            ('commitEdits(obj, "c", 1)', lambda: f.vc.commitEdits(f.obj, "c", 1),
             (TypeError, bad("IVersionControl_commitEdits", 4, B))),
            ('commitEdits(obj, "c", True, True, "o")', lambda: f.vc.commitEdits(f.obj, "c", True, True, "o"),
             ['vc.commitEdits(obj, "c", true, true, "o")']),
            ('commitEdits(obj, b"c")', lambda: f.vc.commitEdits(f.obj, b"c"),
             (TypeError, bad("IVersionControl_commitEdits", 3, T))),
            ("setControlled(obj, 1)", lambda: f.vc.setControlled(f.obj, 1),
             (TypeError, bad("IVersionControl_setControlled", 3, B))),
            ("setControlled(obj, True)", lambda: f.vc.setControlled(f.obj, True),
             ["vc.setControlled(obj, true, null)"]),
            ("unsetControlled(obj, False)", lambda: f.vc.unsetControlled(f.obj, False),
             ["vc.unsetControlled(obj, false, true, null)"]),
            ("unsetControlled(obj, True, False)", lambda: f.vc.unsetControlled(f.obj, True, False),
             ["vc.unsetControlled(obj, true, false, null)"]),
            ("getWorkingVersion(version, obj)", lambda: f.vc.getWorkingVersion(f.ver, f.obj),
             (TypeError, bad("IVersionControl_getWorkingVersion", 2, "qnPlugIn::IVersion *&"))),
            ("getWorkingVersion(loc)", lambda: f.vc.getWorkingVersion(version),
             (TypeError, "IVersionControl_getWorkingVersion expected 2 arguments, got 1")),
            ("getVCSystem(None)", lambda: f.vc.getVCSystem(None),
             (ValueError, null("IVersionControl_getVCSystem", 2, "qnPlugIn::IVCSystem *&"))),
            ("addObserver(script observer)", lambda: f.vc.addObserver(f.obs),
             (TypeError, bad("IVersionControl_addObserver", 2, "qnPlugIn::IVCMessageObserver *"))),
            ("newVersionObject(loc, None)", lambda: f.vcp.newVersionObject(version, None),
             ["vcp.newVersionObject(%s, null)" % v]),
            ("newVersionObject(loc)", lambda: f.vcp.newVersionObject(version), ["vcp.newVersionObject(%s, null)" % v]),
            ("newVersionObject(loc, 5)", lambda: f.vcs.newVersionObject(version, 5),
             (TypeError, bad("IVCSystem_newVersionObject", 3, T))),
            ("newVersionObject(version)", lambda: f.vcs.newVersionObject(f.ver),
             (TypeError, bad("IVCSystem_newVersionObject", 2, "qnPlugIn::IVersion *&"))),
            ("testCapability(-1)", lambda: f.vcs.testCapability(-1),
             (OverflowError, bad("IVCSystem_testCapability", 2, U))),
            ("testCapability('1')", lambda: f.vcs.testCapability("1"),
             (TypeError, bad("IVCSystem_testCapability", 2, U))),
            ("IVCPlugIn.init with three", lambda: f.vcp.init("dm", "l", f.acc),
             (TypeError, "IVCPlugIn_init expected 4 arguments, got 3")),
            ("IVCPlugIn.init(dm, l, cell, None)", lambda: f.vcp.init("dm", "l", f.cell, None),
             (TypeError, bad("IVCPlugIn_init", 4, "qnPlugIn::IDMAccess *"))),
            ("onMessageOut(obj, -1, 0, t)", lambda: f.vobs.onMessageOut(f.obj, -1, 0, "t"),
             (OverflowError, bad("IVCMessageObserver_onMessageOut", 3, U))),
            ("onMessageOut count", lambda: f.vobs.onMessageOut(f.obj),
             (TypeError, "IVCMessageObserver_onMessageOut expected 4 arguments, got 1")),
            ("compare(object)", lambda: f.ver.compare(f.obj),
             (TypeError, bad("IVersion_compare", 2, "qnPlugIn::IVersion *"))),
            ("getVersion(None)", lambda: f.ov.getVersion(None),
             (ValueError, null("IDMObjectVersion_getVersion", 2, "qnPlugIn::IVersion *&"))),
            ("getDMObject(cell location)", lambda: f.st.getDMObject(cells), ["st.getDMObject(%s)" % address(cells)]),
        ])

    def test_unsigned_results_and_stored_objects(self):
        f = self.f
        for fake, op, call in ((f.vc, "getStatus", lambda: f.vc.getStatus(f.obj, 5)),
                               (f.st, "getStatus", lambda: f.st.getStatus()),
                               (f.ver, "compare", lambda: f.ver.compare(f.ver)),
                               (f.vobs, "onMessageOut", lambda: f.vobs.onMessageOut(None, 0, 0, None))):
            with self.subTest(op):
                qnfakes.setResult(fake, op, 4294967295)
                result = call()
                self.assertIs(type(result), int)
                self.assertEqual(result, 4294967295)
        qnfakes.setResult(f.vcs, "testCapability", 2)
        self.assertIs(f.vcs.testCapability(0), True)
        self.assertIs(f.vcp.init(None, None, None, None), False)
        qnfakes.setResult(f.vcs, "getName", "vcs")
        name = f.vcs.getName()
        self.assertEqual(repr(name).split("'")[1], "qnCommon::SRef< qnCommon::IString > *")
        self.assertEqual(qn.holderText(name), "vcs")
        system = qn.newLocation("qnPlugIn::IVCSystem **")
        qnfakes.setOut(f.vc, "getVCSystem", f.vcs)
        configured = qnfakes.refCount(f.vcs)
        f.vc.getVCSystem(system)
        self.assertEqual(qnfakes.address(qn.readLocation(system)), qnfakes.address(f.vcs))
        self.assertEqual(qnfakes.refCount(f.vcs), configured + 1)  # the fake's reference for the caller only

    def test_observers_are_not_kept_alive(self):
        f = self.f
        references, count = sys.getrefcount(f.vobs), qnfakes.refCount(f.vobs)
        f.vc.addObserver(f.vobs)
        f.vc.removeObserver(f.vobs)
        self.assertEqual((sys.getrefcount(f.vobs), qnfakes.refCount(f.vobs)), (references, count))


if __name__ == "__main__":
    unittest.main()
