"""The DM object and container types: kind queries, out-parameter getters,
string getters and the cell-view iterator step, each a call of one operation
of its interface on the receiver converted by its pointer type."""
import unittest

import qn
import qn.plugin as p
import qnfakes
from pluginTestSupport import METHODS, Case, address, bad, null

DM_TYPES = ["IDMObject", "IDMFile", "IDMContainer", "IDMLib", "ICell", "IView", "ICellView", "ICellViewIter", "IAttr"]
# The constant operations: their receivers are named "... const *".
CONSTANT = {("IDMFile", "getName"), ("ICell", "getName"), ("IView", "getName"), ("IAttr", "getName")}


def locations(*names):
    """A new location of each pointer-to-pointer type, by the interface's short name."""
    return {name: qn.newLocation("qnPlugIn::%s **" % name) for name in names}


def receiverName(typeName, method):
    return "qnPlugIn::%s %s*" % (typeName, "const " if (typeName, method) in CONSTANT else "")


def checkEveryMethod(case, rows, typeNames):
    """rows: (type, receiver label, method, arguments, the fake's line). Each
    method of the types is called once on its fake and logs its one
    operation; the same call on an instance of the type holding another
    interface is refused as argument 1, the fake not called."""
    case.assertEqual(sorted((t, m) for t, _, m, _, _ in rows),
                     sorted((t, row[0]) for t in typeNames for row in METHODS[t]))
    for typeName, label, method, args, line in rows:
        with case.subTest("%s.%s" % (typeName, method)):
            getattr(getattr(case.f, label), method)(*args)
            case.assertEqual(qnfakes.takeLog(), [line])
            wrong = qnfakes.new("IBaseValue", "wrong", getattr(p, typeName))
            with case.assertRaises(TypeError) as caught:
                getattr(wrong, method)(*args)
            case.assertEqual(str(caught.exception),
                             bad("%s_%s" % (typeName, method), 1, receiverName(typeName, method)))
            case.assertEqual(qnfakes.takeLog(), [])
            qnfakes.destroy(wrong)


class Methods(Case):
    def test_every_method_calls_its_one_operation(self):
        at = locations("IDMObject", "IDMFile", "IDMFileIter", "ICellIter", "IViewIter", "ICellViewIter", "IDMLib",
                       "ICell", "IView", "ICellView")
        a = {name: address(location) for name, location in at.items()}
        rows = [("IDMObject", "obj", name, (), "obj.%s()" % name)
                for name in ("isContainer", "isLib", "isCell", "isView", "isCellView", "isDMFile")]
        rows += [
            ("IDMFile", "file", "getParent", (at["IDMObject"],), "file.getParent(%s)" % a["IDMObject"]),
            ("IDMFile", "file", "getName", (), "file.getName()"),
            ("IDMFile", "file", "getLeader", (at["IDMFile"],), "file.getLeader(%s)" % a["IDMFile"]),
            ("IDMFile", "file", "isPrimary", (), "file.isPrimary()"),
            ("IDMFile", "file", "isLeader", (), "file.isLeader()"),
            ("IDMFile", "file", "getFollowers", (at["IDMFileIter"],), "file.getFollowers(%s)" % a["IDMFileIter"]),
            ("IDMFile", "file", "isDMData", (), "file.isDMData()"),
            ("IDMFile", "file", "isTech", (), "file.isTech()"),
            ("IDMContainer", "cont", "getDMFiles", (at["IDMFileIter"],), "cont.getDMFiles(%s)" % a["IDMFileIter"]),
            ("IDMLib", "dmlib", "getLibName", (), "dmlib.getLibName()"),
            ("IDMLib", "dmlib", "getCells", (at["ICellIter"],), "dmlib.getCells(%s)" % a["ICellIter"]),
            ("IDMLib", "dmlib", "getViews", (at["IViewIter"],), "dmlib.getViews(%s)" % a["IViewIter"]),
            ("IDMLib", "dmlib", "getCellViews", (at["ICellViewIter"],),
             "dmlib.getCellViews(%s)" % a["ICellViewIter"]),
            ("ICell", "cell", "getLib", (at["IDMLib"],), "cell.getLib(%s)" % a["IDMLib"]),
            ("ICell", "cell", "getName", (), "cell.getName()"),
            ("ICell", "cell", "getCellViews", (at["ICellViewIter"],), "cell.getCellViews(%s)" % a["ICellViewIter"]),
            ("IView", "view", "getLib", (at["IDMLib"],), "view.getLib(%s)" % a["IDMLib"]),
            ("IView", "view", "getName", (), "view.getName()"),
            ("IView", "view", "getViewType", (), "view.getViewType()"),
            ("IView", "view", "getCellViews", (at["ICellViewIter"],), "view.getCellViews(%s)" % a["ICellViewIter"]),
            ("ICellView", "cv", "getCell", (at["ICell"],), "cv.getCell(%s)" % a["ICell"]),
            ("ICellView", "cv", "getView", (at["IView"],), "cv.getView(%s)" % a["IView"]),
            ("ICellView", "cv", "getCellName", (), "cv.getCellName()"),
            ("ICellView", "cv", "getViewName", (), "cv.getViewName()"),
            ("ICellView", "cv", "getViewType", (), "cv.getViewType()"),
            ("ICellViewIter", "cvs", "next", (at["ICellView"],), "cvs.next(%s)" % a["ICellView"]),
            ("ICellViewIter", "cvs", "reset", (), "cvs.reset()"),
            ("IAttr", "attr", "getName", (), "attr.getName()"),
            ("IAttr", "attr", "getValue", (), "attr.getValue()"),
        ]
        checkEveryMethod(self, rows, DM_TYPES)

    def test_doc_strings(self):
        cases = [(p.IDMObject.isLib, "isLib() -> bool"),
                 (p.IDMFile.getParent, "getParent(qnPlugIn::IDMObject *& p)"),
                 (p.IAttr.getName, "getName() -> qnCommon::SRef< qnCommon::IString >"),
                 (p.ICellViewIter.next, "next(qnPlugIn::ICellView *& objOut) -> bool"),
                 (p.IDMLib.getCellViews, "getCellViews(qnPlugIn::ICellViewIter *& cellViews)")]
        for method, doc in cases:
            self.assertEqual(method.__doc__, doc)


class EdgeCases(Case):
    def test_kind_queries_reach_the_object_view_of_a_derived_receiver(self):
        f = self.f
        self.assertIs(f.cv.isLib(), False)
        qnfakes.setResult(f.cv, "isLib", 1)
        self.assertIs(f.cv.isLib(), True)
        self.assertIs(p.IDMObject.isLib(f.cv), True)
        self.assertIs(f.file.isTech(), False)
        self.assertEqual(qnfakes.takeLog(), ["cv.isLib()", "cv.isLib()", "cv.isLib()", "file.isTech()"])

    def test_out_parameter_conversions(self):
        f = self.f
        views, cells, objects = locations("IView", "ICell", "IDMObject").values()
        self.check([
            ("getView(None)", lambda: f.cv.getView(None),
             (ValueError, null("ICellView_getView", 2, "qnPlugIn::IView *&"))),
            ("getView(null)", lambda: f.cv.getView(qn.nullLocation("qnPlugIn::IView **")),
             (ValueError, null("ICellView_getView", 2, "qnPlugIn::IView *&"))),
            ("getView(view)", lambda: f.cv.getView(f.view),
             (TypeError, bad("ICellView_getView", 2, "qnPlugIn::IView *&"))),
            ("getView(cell location)", lambda: f.cv.getView(cells),
             (TypeError, bad("ICellView_getView", 2, "qnPlugIn::IView *&"))),
            ("getParent(cell location)", lambda: f.file.getParent(cells),
             ["file.getParent(%s)" % address(cells)]),
            ("getParent(object location)", lambda: f.file.getParent(objects),
             ["file.getParent(%s)" % address(objects)]),
            ("getParent(view location)", lambda: f.file.getParent(views),
             ["file.getParent(%s)" % address(views)]),
            ("getParent(iterator location)", lambda: f.file.getParent(qn.newLocation("qnPlugIn::ICellViewIter **")),
             (TypeError, bad("IDMFile_getParent", 2, "qnPlugIn::IDMObject *&"))),
            ("getLib(None)", lambda: f.view.getLib(None), (ValueError, null("IView_getLib", 2, "qnPlugIn::IDMLib *&"))),
            ("getCells(None)", lambda: f.dmlib.getCells(None),
             (ValueError, null("IDMLib_getCells", 2, "qnPlugIn::ICellIter *&"))),
            ("next(cell view)", lambda: f.cvs.next(f.cv),
             (TypeError, bad("ICellViewIter_next", 2, "qnPlugIn::ICellView *&"))),
            ("next(None)", lambda: f.cvs.next(None),
             (ValueError, null("ICellViewIter_next", 2, "qnPlugIn::ICellView *&"))),
            ("pointerless getName", lambda: p.ICell.__new__(p.ICell).getName(),
             (TypeError, bad("ICell_getName", 1, "qnPlugIn::ICell const *"))),
            ("pointerless getViewType", lambda: p.IView.__new__(p.IView).getViewType(),
             (TypeError, bad("IView_getViewType", 1, "qnPlugIn::IView *"))),
        ])
        with self.assertRaises(TypeError):
            f.cv.getView()  # the interpreter's count check
        with self.assertRaises(TypeError):
            f.cv.getCellName(None)

    def test_what_the_platform_stores_reaches_the_location_and_keeps_its_count(self):
        f = self.f
        views = qn.newLocation("qnPlugIn::IView **")
        qnfakes.setOut(f.cv, "getView", f.view)
        configured = qnfakes.refCount(f.view)
        self.assertIsNone(f.cv.getView(views))
        self.assertEqual(qnfakes.address(qn.readLocation(views)), qnfakes.address(f.view))
        self.assertEqual(qnfakes.refCount(f.view), configured + 1)  # the fake's reference for the caller, no other
        del views  # the location releases what it holds
        self.assertEqual(qnfakes.refCount(f.view), configured)
        cellViews = qn.newLocation("qnPlugIn::ICellView **")
        qnfakes.setOut(f.cvs, "next", [f.cv])
        self.assertEqual([f.cvs.next(cellViews), f.cvs.next(cellViews)], [True, False])
        self.assertEqual(qnfakes.address(qn.readLocation(cellViews)), qnfakes.address(f.cv))

    def test_each_name_call_gives_its_own_owning_holder(self):
        f = self.f
        for fake, call in ((f.file, "getName"), (f.attr, "getName"), (f.cv, "getCellName"), (f.dmlib, "getLibName")):
            with self.subTest(call):
                qnfakes.setResult(fake, call, "n")
                first, second = getattr(fake, call)(), getattr(fake, call)()
                self.assertEqual(repr(first).split("'")[1], "qnCommon::SRef< qnCommon::IString > *")
                self.assertIs(first.thisown, True)
                self.assertNotEqual(qnfakes.address(first), qnfakes.address(second))
                self.assertEqual([qn.holderText(first), qn.holderText(second)], ["n", "n"])
                self.assertEqual(qnfakes.counters()["strings"], 2)
                del first, second
                self.assertEqual(qnfakes.counters()["strings"], 0)

    def test_a_platform_exception_leaves_no_holder(self):
        f = self.f
        qnfakes.setThrow(f.view, "getName", "qnDMError", 101, "gone")
        before = qnfakes.counters()
        with self.assertRaises(qn.qnDMError):
            f.view.getName()
        qnfakes.setThrow(f.cvs, "reset", "IException", 101, "stop")
        with self.assertRaises(RuntimeError):
            f.cvs.reset()
        self.assertEqual(qnfakes.counters()["strings"], before["strings"])


if __name__ == "__main__":
    unittest.main()
