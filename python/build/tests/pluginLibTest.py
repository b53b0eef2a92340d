"""The library type ILib: every method a call of its one operation, the
overloads told apart by count (cellViewPreFind by trying the view first),
the ranges of the library mode and the save/recover type tested last, and the
view-type text that the platform writes into."""
import unittest

import qn
import qn.plugin as p
import qnfakes
from pluginDMObjectTest import checkEveryMethod
from pluginTestSupport import Case, address, bad, null, prototypes

INIT = prototypes("ILib_init",
                  "char const *,char const *,qnPlugIn::qnLibModeEnum,char const *,qnPlugIn::IDMAccess *,"
                  "qnPlugIn::IAttrIter *",
                  "char const *,char const *,qnPlugIn::qnLibModeEnum,char const *,qnPlugIn::IDMAccess *")
# The forms of each overloaded method, in the order its message lists them.
OVERLOADED = [
    ("init", INIT),
    ("viewPreFind", prototypes("ILib_viewPreFind", "char const *", "")),
    ("cellViewPreFind", prototypes("ILib_cellViewPreFind", "qnPlugIn::ICell *", "qnPlugIn::IView *", "")),
    ("fileCreate", prototypes("ILib_fileCreate", "char const *,qnPlugIn::IDMObject *,bool",
                              "qnPlugIn::IDMFile *,qnPlugIn::qnSaveRecoverTypeEnum")),
    ("fileValidateDestroy", prototypes("ILib_fileValidateDestroy", "qnPlugIn::IDMFile *",
                                       "qnPlugIn::IDMFile *,qnPlugIn::qnSaveRecoverTypeEnum")),
    ("fileDestroy", prototypes("ILib_fileDestroy", "qnPlugIn::IDMFile *",
                               "qnPlugIn::IDMFile *,qnPlugIn::qnSaveRecoverTypeEnum")),
    ("getPath", prototypes("ILib_getPath", "qnPlugIn::IDMFile *,qnCommon::IString *&",
                           "qnPlugIn::IDMFile *,qnPlugIn::qnSaveRecoverTypeEnum,qnCommon::IString *&")),
]
SAVE_RANGE = ("in method 'ILib_%s' argument %d of type 'qnPlugIn::qnSaveRecoverTypeEnum'. "
              "Value must be between 0 and 1.")
MODE_RANGE = ("in method 'ILib_init' argument 4 of type 'qnPlugIn::qnLibModeEnum'. "
              "Value must be between 0 and 2.")


class Methods(Case):
    def test_every_method_calls_its_one_operation(self):
        f = self.f
        strings, attrLocation = qn.newLocation("qnCommon::IString **"), qn.newLocation("qnPlugIn::IAttrIter **")
        s, at = address(strings), address(attrLocation)
        calls = [
            ("init", ("l", "p", 1, "w", f.acc, f.attrs), 'init("l", "p", 1, "w", acc, attrs)'),
            ("libExists", ("p",), 'libExists("p")'),
            ("libPreCreate", (), "libPreCreate()"), ("libPostCreate", (), "libPostCreate()"),
            ("libPreOpen", (), "libPreOpen()"), ("libPostOpen", (), "libPostOpen()"),
            ("libPreClose", (), "libPreClose()"),
            ("cellCreate", ("c",), 'cellCreate("c")'), ("cellFind", ("c",), 'cellFind("c")'),
            ("cellValidate", (None,), "cellValidate(null)"), ("cellPreFind", (), "cellPreFind()"),
            ("cellValidateDestroy", (f.cell,), "cellValidateDestroy(cell)"),
            ("cellDestroy", (None,), "cellDestroy(null)"),
            ("viewCreate", ("v", "t"), 'viewCreate("v", "t")'), ("viewFind", ("v", None), 'viewFind("v", null)'),
            ("viewValidate", ("v", "t"), 'viewValidate("v", "t")'), ("viewPreFind", ("v",), 'viewPreFind("v")'),
            ("viewValidateDestroy", (f.view,), "viewValidateDestroy(view)"),
            ("viewDestroy", (f.view,), "viewDestroy(view)"),
            ("cellViewCreate", ("c", "v", "t"), 'cellViewCreate("c", "v", "t")'),
            ("cellViewFind", ("c", "v", "t"), 'cellViewFind("c", "v", "t")'),
            ("cellViewFindViewType", ("c", "v", "x"), 'cellViewFindViewType("c", "v", "x")'),
            ("cellViewValidate", ("c", "v", "t"), 'cellViewValidate("c", "v", "t")'),
            ("cellViewPreFind", (f.cell,), "cellViewPreFind(cell)"),
            ("cellViewPreSetView", (f.cv, f.view, f.file), "cellViewPreSetView(cv, view, file)"),
            ("cellViewPostSetView", (f.cv,), "cellViewPostSetView(cv)"),
            ("cellViewValidateDestroy", (f.cv,), "cellViewValidateDestroy(cv)"),
            ("cellViewDestroy", (f.cv,), "cellViewDestroy(cv)"),
            ("fileCreate", ("a", f.cell, True), 'fileCreate("a", cell, true)'),
            ("fileFind", ("a", f.cv), 'fileFind("a", cv)'),
            ("fileValidate", ("a", f.dmlib), 'fileValidate("a", dmlib)'),
            ("filePreFind", (f.file,), "filePreFind(file)"),
            ("filePreSetLeader", (f.file, None), "filePreSetLeader(file, null)"),
            ("filePostSetLeader", (f.file,), "filePostSetLeader(file)"),
            ("filePreSetName", (f.file, "n"), 'filePreSetName(file, "n")'),
            ("filePostSetName", (f.file,), "filePostSetName(file)"),
            ("fileValidateDestroy", (f.file,), "fileValidateDestroy(file)"),
            ("fileDestroy", (f.file,), "fileDestroy(file)"),
            ("fileGetCache", (f.file, strings), "fileGetCache(file, %s)" % s),
            ("fileReleaseCache", (f.file, "p"), 'fileReleaseCache(file, "p")'),
            ("getPath", (f.file, strings), "getPath(file, %s)" % s),
            ("getTempFile", (f.obj, False, strings), "getTempFile(obj, false, %s)" % s),
            ("getDMSystemName", (strings,), "getDMSystemName(%s)" % s),
            ("getAttributes", (attrLocation,), "getAttributes(%s)" % at),
            ("setAttributes", (f.attrs,), "setAttributes(attrs)"),
            ("exists", (f.file, 1), "exists(file, 1)"),
        ]
        checkEveryMethod(self, [("ILib", "ilib", name, args, "ilib." + line) for name, args, line in calls], ["ILib"])

    def test_doc_strings_of_the_overloaded_methods_list_their_forms(self):
        self.assertEqual(p.ILib.init.__doc__,
                         "\ninit(char const * libName, char const * libPath, qnPlugIn::qnLibModeEnum libMode, "
                         "char const * writePath, IDMAccess dmAccess, qnPlugIn::IAttrIter * dmAttrs=None)\n"
                         "init(char const * libName, char const * libPath, qnPlugIn::qnLibModeEnum libMode, "
                         "char const * writePath, IDMAccess dmAccess)\n")
        self.assertEqual(p.ILib.cellViewPreFind.__doc__,
                         "\ncellViewPreFind(ICell cell)\ncellViewPreFind(IView view)\ncellViewPreFind()\n")
        self.assertEqual(p.ILib.getPath.__doc__,
                         "\ngetPath(IDMFile file, qnCommon::IString *& path)\n"
                         "getPath(IDMFile file, qnPlugIn::qnSaveRecoverTypeEnum type, qnCommon::IString *& path)\n")
        self.assertEqual(p.ILib.cellViewFindViewType.__doc__,
                         "cellViewFindViewType(char const * cName, char const * vName, char * vtName) -> bool")
        self.assertEqual(p.ILib.fileFind.__doc__, "fileFind(char const * name, IDMObject parent) -> bool")

    def test_a_count_without_a_form_lists_the_forms(self):
        f = self.f
        counts = {"init": [0, 4, 7], "viewPreFind": [2], "cellViewPreFind": [2], "fileCreate": [0, 1, 4],
                  "fileValidateDestroy": [0, 3], "fileDestroy": [0, 3], "getPath": [1, 4]}
        for name, text in OVERLOADED:
            for count in counts[name]:
                with self.subTest("%s with %d" % (name, count)):
                    with self.assertRaises(NotImplementedError) as caught:
                        getattr(f.ilib, name)(*[None] * count)
                    self.assertEqual(str(caught.exception), text)
        self.assertEqual(qnfakes.takeLog(), [])


class EdgeCases(Case):
    def test_ranges_are_tested_on_the_unsigned_value_and_last(self):
        f = self.f
        strings = qn.newLocation("qnCommon::IString **")
        self.check([
            ("exists(f, 2)", lambda: f.ilib.exists(f.file, 2), (ValueError, SAVE_RANGE % ("exists", 3))),
            ("exists(f, -1)", lambda: f.ilib.exists(f.file, -1), (ValueError, SAVE_RANGE % ("exists", 3))),
            ("exists(f, 2**31)", lambda: f.ilib.exists(f.file, 2 ** 31),
             (OverflowError, bad("ILib_exists", 3, "qnPlugIn::qnSaveRecoverTypeEnum"))),
            ("exists(f, -2**31 - 1)", lambda: f.ilib.exists(f.file, -2 ** 31 - 1),
             (OverflowError, bad("ILib_exists", 3, "qnPlugIn::qnSaveRecoverTypeEnum"))),
            ("exists(f, 1.0)", lambda: f.ilib.exists(f.file, 1.0),
             (TypeError, bad("ILib_exists", 3, "qnPlugIn::qnSaveRecoverTypeEnum"))),
            ("exists(cell, 2)", lambda: f.ilib.exists(f.cell, 2),
             (TypeError, bad("ILib_exists", 2, "qnPlugIn::IDMFile *"))),
            ("exists(f, True)", lambda: f.ilib.exists(f.file, True), ["ilib.exists(file, 1)"]),
            ("getPath(f, 5, None)", lambda: f.ilib.getPath(f.file, 5, None),
             (ValueError, null("ILib_getPath", 4, "qnCommon::IString *&"))),
            ("getPath(f, 5, loc)", lambda: f.ilib.getPath(f.file, 5, strings),
             (ValueError, SAVE_RANGE % ("getPath", 3))),
            ("getPath(f, 1, loc)", lambda: f.ilib.getPath(f.file, 1, strings),
             ["ilib.getPath(file, 1, %s)" % address(strings)]),
            ("getPath(f, None)", lambda: f.ilib.getPath(f.file, None),
             (ValueError, null("ILib_getPath", 3, "qnCommon::IString *&"))),
            ("getPath(f, string)", lambda: f.ilib.getPath(f.file, qn.newString("x")),
             (TypeError, bad("ILib_getPath", 3, "qnCommon::IString *&"))),
            ("getTempFile(obj, 1, loc)", lambda: f.ilib.getTempFile(f.obj, 1, strings),
             (TypeError, bad("ILib_getTempFile", 3, "bool"))),
            ("getTempFile(obj, True, None)", lambda: f.ilib.getTempFile(f.obj, True, None),
             (ValueError, null("ILib_getTempFile", 4, "qnCommon::IString *&"))),
            ("fileDestroy(f, 2)", lambda: f.ilib.fileDestroy(f.file, 2), (ValueError, SAVE_RANGE % ("fileDestroy", 3))),
            ("fileValidateDestroy(f, 0)", lambda: f.ilib.fileValidateDestroy(f.file, 0),
             ["ilib.fileValidateDestroy(file, 0)"]),
        ])

    def test_init_takes_five_or_six_arguments(self):
        f = self.f
        self.check([
            ("five", lambda: f.ilib.init("l", "p", 2, "w", f.acc), ['ilib.init("l", "p", 2, "w", acc, null)']),
            ("six", lambda: f.ilib.init(None, "p", 0, None, None, None), ['ilib.init(null, "p", 0, null, null, null)']),
            ("mode 3", lambda: f.ilib.init("l", "p", 3, "w", f.acc), (ValueError, MODE_RANGE)),
            ("mode -1, six", lambda: f.ilib.init("l", "p", -1, "w", f.acc, f.attrs), (ValueError, MODE_RANGE)),
            ("mode 3, bad attributes", lambda: f.ilib.init("l", "p", 3, "w", f.acc, f.cell),
             (TypeError, bad("ILib_init", 7, "qnPlugIn::IAttrIter *"))),
            ("mode 3, bad write path", lambda: f.ilib.init("l", "p", 3, b"w", f.acc),
             (TypeError, bad("ILib_init", 5, "char const *"))),
            ("mode text", lambda: f.ilib.init("l", "p", "0", "w", f.acc),
             (TypeError, bad("ILib_init", 4, "qnPlugIn::qnLibModeEnum"))),
            ("mode 2**31", lambda: f.ilib.init("l", "p", 2 ** 31, "w", f.acc),
             (OverflowError, bad("ILib_init", 4, "qnPlugIn::qnLibModeEnum"))),
            ("library path", lambda: f.ilib.init("l", 5, 0, "w", f.acc),
             (TypeError, bad("ILib_init", 3, "char const *"))),
            ("access", lambda: f.ilib.init("l", "p", 0, "w", f.cell),
             (TypeError, bad("ILib_init", 6, "qnPlugIn::IDMAccess *"))),
            ("four", lambda: f.ilib.init("l", "p", 0, "w"), (NotImplementedError, INIT)),
            ("seven", lambda: f.ilib.init("l", "p", 0, "w", f.acc, None, None), (NotImplementedError, INIT)),
            ("pointerless", lambda: p.ILib.__new__(p.ILib).init("l", "p", 0, "w", f.acc),
             (TypeError, bad("ILib_init", 1, "qnPlugIn::ILib *"))),
        ])

    def test_fileCreate_is_told_apart_by_count(self):
        f = self.f
        self.check([
            ('("a", p, 1)', lambda: f.ilib.fileCreate("a", f.cell, 1), (TypeError, bad("ILib_fileCreate", 4, "bool"))),
            ('("a", p, True)', lambda: f.ilib.fileCreate("a", f.cell, True), ['ilib.fileCreate("a", cell, true)']),
            ("(f, 0)", lambda: f.ilib.fileCreate(f.file, 0), ["ilib.fileCreate(file, 0)"]),
            ("(f, 2)", lambda: f.ilib.fileCreate(f.file, 2), (ValueError, SAVE_RANGE % ("fileCreate", 3))),
            ('("a", 0)', lambda: f.ilib.fileCreate("a", 0),
             (TypeError, bad("ILib_fileCreate", 2, "qnPlugIn::IDMFile *"))),
            ("(f, f, True)", lambda: f.ilib.fileCreate(f.file, f.file, True),
             (TypeError, bad("ILib_fileCreate", 2, "char const *"))),
        ])

    def test_each_form_reaches_its_own_operation(self):
        f = self.f
        # Each overload but the one a call should reach throws its own row id.
        for op in ("cellViewPreFind", "cellViewPreFind2", "cellViewPreFind3", "viewPreFind", "viewPreFind2"):
            qnfakes.setThrow(f.ilib, op, "qnsException", 101, op)

        def reached(call):
            try:
                call()
            except RuntimeError as e:
                return str(e)
            return "no throw"

        rows = [
            ("cellViewPreFind(None)", lambda: f.ilib.cellViewPreFind(None), "cellViewPreFind2"),
            ("cellViewPreFind(view)", lambda: f.ilib.cellViewPreFind(f.view), "cellViewPreFind2"),
            ("cellViewPreFind(cell)", lambda: f.ilib.cellViewPreFind(f.cell), "cellViewPreFind"),
            ("cellViewPreFind()", lambda: f.ilib.cellViewPreFind(), "cellViewPreFind3"),
            ("viewPreFind()", lambda: f.ilib.viewPreFind(), "viewPreFind2"),
            ('viewPreFind("v")', lambda: f.ilib.viewPreFind("v"), "viewPreFind"),
            ("viewPreFind(None)", lambda: f.ilib.viewPreFind(None), "viewPreFind"),
        ]
        for label, call, op in rows:
            self.assertEqual(reached(call), op, label)
        self.assertEqual(qnfakes.takeLog(), [
            "ilib.cellViewPreFind(null)", "ilib.cellViewPreFind(view)", "ilib.cellViewPreFind(cell)",
            "ilib.cellViewPreFind()", "ilib.viewPreFind()", 'ilib.viewPreFind("v")', "ilib.viewPreFind(null)"])
        self.check([
            ("cellViewPreFind(cellView)", lambda: f.ilib.cellViewPreFind(f.cv),
             (TypeError, bad("ILib_cellViewPreFind", 2, "qnPlugIn::ICell *"))),
            ("cellViewPreFind(5)", lambda: f.ilib.cellViewPreFind(5),
             (TypeError, bad("ILib_cellViewPreFind", 2, "qnPlugIn::ICell *"))),
            ("viewPreFind(5)", lambda: f.ilib.viewPreFind(5), (TypeError, bad("ILib_viewPreFind", 2, "char const *"))),
        ])

    def test_the_view_type_text_has_room_for_the_longest_name(self):
        f = self.f
        longest = "t" * 255
        qnfakes.setOut(f.ilib, "cellViewFindViewType", longest)
        qnfakes.setResult(f.ilib, "cellViewFindViewType", 1)
        short = "x"
        self.assertIs(f.ilib.cellViewFindViewType("c", "v", short), True)
        buffer = qn.newCharBuffer(2)  # a caller's short buffer is not written past its end
        self.assertIs(f.ilib.cellViewFindViewType("c", "v", buffer), True)
        self.assertEqual(qn.readLocation(buffer), b"")
        long = "y" * 1000
        self.assertIs(f.ilib.cellViewFindViewType(None, None, long), True)
        self.assertIs(f.ilib.cellViewFindViewType("c", "v", None), True)
        self.assertEqual(qnfakes.takeLog(), [
            'ilib.cellViewFindViewType("c", "v", "x")', 'ilib.cellViewFindViewType("c", "v", "")',
            'ilib.cellViewFindViewType(null, null, "%s")' % long, 'ilib.cellViewFindViewType("c", "v", null)'])
        self.check([
            ("bytes", lambda: f.ilib.cellViewFindViewType("c", "v", b"x"),
             (TypeError, bad("ILib_cellViewFindViewType", 4, "char *"))),
            ("NUL", lambda: f.ilib.cellViewFindViewType("c", "v", "a\0"),
             (TypeError, bad("ILib_cellViewFindViewType", 4, "char *"))),
            ("count", lambda: f.ilib.cellViewFindViewType("c", "v"),
             (TypeError, "ILib_cellViewFindViewType expected 3 arguments, got 2")),
        ])

    def test_texts_and_counts(self):
        f = self.f
        self.check([
            ('cellCreate(b"c")', lambda: f.ilib.cellCreate(b"c"),
             (TypeError, bad("ILib_cellCreate", 2, "char const *"))),
            ("cellCreate UTF-8", lambda: f.ilib.cellCreate("\u00e9"), ['ilib.cellCreate("\\xc3\\xa9")']),
            ("viewCreate count", lambda: f.ilib.viewCreate("v"),
             (TypeError, "ILib_viewCreate expected 2 arguments, got 1")),
            ("viewCreate(v, t, x)", lambda: f.ilib.viewCreate("v", "t", "x"),
             (TypeError, "ILib_viewCreate expected 2 arguments, got 3")),
            ("fileFind count", lambda: f.ilib.fileFind("a"), (TypeError, "ILib_fileFind expected 2 arguments, got 1")),
            ("fileFind(a, value)", lambda: f.ilib.fileFind("a", f.bv),
             (TypeError, bad("ILib_fileFind", 3, "qnPlugIn::IDMObject *"))),
            ("fileFind(5, cell)", lambda: f.ilib.fileFind(5, f.cell),
             (TypeError, bad("ILib_fileFind", 2, "char const *"))),
            ("cellViewPreSetView(cv, cell, file)", lambda: f.ilib.cellViewPreSetView(f.cv, f.cell, f.file),
             (TypeError, bad("ILib_cellViewPreSetView", 3, "qnPlugIn::IView *"))),
            ("setAttributes(attr)", lambda: f.ilib.setAttributes(f.attr),
             (TypeError, bad("ILib_setAttributes", 2, "qnPlugIn::IAttrIter *"))),
            ("getAttributes(None)", lambda: f.ilib.getAttributes(None),
             (ValueError, null("ILib_getAttributes", 2, "qnPlugIn::IAttrIter *&"))),
        ])
        with self.assertRaises(TypeError):
            f.ilib.cellCreate()  # the interpreter's count check
        with self.assertRaises(TypeError):
            f.ilib.libPreOpen(1)

    def test_results(self):
        f = self.f
        strings = qn.newLocation("qnCommon::IString **")
        qnfakes.setResult(f.ilib, "fileGetCache", 7)
        qnfakes.setOut(f.ilib, "fileGetCache", "/cache")
        self.assertIs(f.ilib.fileGetCache(f.file, strings), True)
        self.assertEqual(qn.holderText(qn.readLocation(strings)), "/cache")
        self.assertIs(f.ilib.fileFind("a", None), False)
        self.assertIsNone(f.ilib.libPreClose())


if __name__ == "__main__":
    unittest.main()
