"""The conventions of every wrapper, through the value, script, access,
locking and capability types: argument conversion and its messages, counts,
overloads and their trials, results, the mapping of platform exceptions, and
the text functions exported for sibling modules."""
import unittest
import weakref

import qn
import qn.plugin as p
import qnfakes
import plugintest
from pluginTestSupport import Case, Fakes, address, bad, null
from qnPyTestSupport import runPython

ADD_PROTOTYPES = ("Wrong number or type of arguments for overloaded function 'IDMAccess_add'.\n"
                  "  Possible C/C++ prototypes are:\n"
                  "    qnPlugIn::IDMAccess::add(qnPlugIn::IDMObject *,bool)\n"
                  "    qnPlugIn::IDMAccess::add(qnPlugIn::IDMObject *)\n")
METRIC_PROTOTYPES = ("Wrong number or type of arguments for overloaded function 'IDMSystemCaps_getMetric'.\n"
                     "  Possible C/C++ prototypes are:\n"
                     "    qnPlugIn::IDMSystemCaps::getMetric(char const *,qn::qnUInt4 &)\n"
                     "    qnPlugIn::IDMSystemCaps::getMetric(char const *,double &)\n")
EVAL_PROTOTYPES = ("Wrong number or type of arguments for overloaded function 'IScriptEngine_eval'.\n"
                   "  Possible C/C++ prototypes are:\n"
                   "    qnPlugIn::IScriptEngine::eval(char const *)\n"
                   "    qnPlugIn::IScriptEngine::eval(char const *,qnPlugIn::IValueIter *)\n")


class Arguments(Case):
    def test_access_locking_and_capabilities(self):
        f = self.f
        names = qn.newLocation("qnCommon::IString **")
        strings = qn.newLocation("_p_p_qnCommon__StringImp")
        at = address(names)
        self.check([
            ("add(obj)", lambda: f.acc.add(f.cell), ["acc.add(cell, false)"]),
            ("add(obj, True)", lambda: f.acc.add(f.cv, True), ["acc.add(cv, true)"]),
            ("add(None)", lambda: f.acc.add(None), ["acc.add(null, false)"]),
            ("add(obj, 0)", lambda: f.acc.add(f.cell, 0), (TypeError, bad("IDMAccess_add", 3, "bool"))),
            ("add(obj, None)", lambda: f.acc.add(f.cell, None), (TypeError, bad("IDMAccess_add", 3, "bool"))),
            ("add(value)", lambda: f.acc.add(f.bv), (TypeError, bad("IDMAccess_add", 2, "qnPlugIn::IDMObject *"))),
            ("add()", lambda: f.acc.add(), (NotImplementedError, ADD_PROTOTYPES)),
            ("add(obj, True, 1)", lambda: f.acc.add(f.cell, True, 1), (NotImplementedError, ADD_PROTOTYPES)),
            ("addLeader", lambda: f.acc.addLeader(f.file), ["acc.addLeader(file)"]),
            ("addLeader(cell)", lambda: f.acc.addLeader(f.cell),
             (TypeError, bad("IDMAccess_addLeader", 2, "qnPlugIn::IDMFile *"))),
            ("create", lambda: f.acc.create(f.file), ["acc.create(file)"]),
            ("destroy(None)", lambda: f.acc.destroy(None), ["acc.destroy(null)"]),
            ("getMappedName unranged", lambda: f.acc.getMappedName(7, "a", 0, names),
             ['acc.getMappedName(7, "a", 0, %s)' % at]),
            ("getMappedName extremes", lambda: f.acc.getMappedName(-2 ** 31, None, 2 ** 31 - 1, strings),
             ["acc.getMappedName(-2147483648, null, 2147483647, %s)" % address(strings)]),
            ("getMappedName 2**31", lambda: f.acc.getMappedName(2 ** 31, "a", 0, names),
             (OverflowError, bad("IDMAccess_getMappedName", 2, "qnPlugIn::IDMAccess::NameSpace"))),
            ("getMappedName 1.0", lambda: f.acc.getMappedName(1, "a", 1.0, names),
             (TypeError, bad("IDMAccess_getMappedName", 4, "qnPlugIn::IDMAccess::NameSpace"))),
            ("getMappedName bytes", lambda: f.acc.getMappedName(1, b"a", 1, names),
             (TypeError, bad("IDMAccess_getMappedName", 3, "char const *"))),
            ("getMappedName None", lambda: f.acc.getMappedName(1, "a", 1, None),
             (ValueError, null("IDMAccess_getMappedName", 5, "qnCommon::IString *&"))),
            ("getMappedName null", lambda: f.acc.getMappedName(1, "a", 1, qn.nullLocation("qnCommon::IString **")),
             (ValueError, null("IDMAccess_getMappedName", 5, "qnCommon::IString *&"))),
            ("getMappedName cell location",
             lambda: f.acc.getMappedName(1, "a", 1, qn.newLocation("qnPlugIn::ICell **")),
             (TypeError, bad("IDMAccess_getMappedName", 5, "qnCommon::IString *&"))),
            ("getMappedName count", lambda: f.acc.getMappedName(1, "a", 1),
             (TypeError, "IDMAccess_getMappedName expected 4 arguments, got 3")),
            ("getAccess", lambda: f.ctl.getAccess(0, 10), ["ctl.getAccess(0, 10)"]),
            ("getAccess largest", lambda: f.ctl.getAccess(1, 4294967295), ["ctl.getAccess(1, 4294967295)"]),
            ("getAccess True", lambda: f.ctl.getAccess(True, True), ["ctl.getAccess(1, 1)"]),
            ("getAccess(2, 10)", lambda: f.ctl.getAccess(2, 10),
             (ValueError, "in method 'IAccessControl_getAccess' argument 2 of type 'qnPlugIn::qnLibAccessEnum'. "
                          "Value must be between 0 and 1.")),
            ("getAccess(-1, 10)", lambda: f.ctl.getAccess(-1, 10),
             (ValueError, "in method 'IAccessControl_getAccess' argument 2 of type 'qnPlugIn::qnLibAccessEnum'. "
                          "Value must be between 0 and 1.")),
            ("getAccess(2, -1)", lambda: f.ctl.getAccess(2, -1),
             (OverflowError, bad("IAccessControl_getAccess", 3, "qn::qnUInt4"))),
            ("getAccess(0, 2**32)", lambda: f.ctl.getAccess(0, 2 ** 32),
             (OverflowError, bad("IAccessControl_getAccess", 3, "qn::qnUInt4"))),
            ("getAccess(0, 2**70)", lambda: f.ctl.getAccess(0, 2 ** 70),
             (OverflowError, bad("IAccessControl_getAccess", 3, "qn::qnUInt4"))),
            ("getAccess(0, 1.0)", lambda: f.ctl.getAccess(0, 1.0),
             (TypeError, bad("IAccessControl_getAccess", 3, "qn::qnUInt4"))),
            ("getAccess(5, 'x')", lambda: f.ctl.getAccess(5, "x"),
             (TypeError, bad("IAccessControl_getAccess", 3, "qn::qnUInt4"))),
            ("getAccess(2**31, 0)", lambda: f.ctl.getAccess(2 ** 31, 0),
             (OverflowError, bad("IAccessControl_getAccess", 2, "qnPlugIn::qnLibAccessEnum"))),
            ("getAccess('0', 0)", lambda: f.ctl.getAccess("0", 0),
             (TypeError, bad("IAccessControl_getAccess", 2, "qnPlugIn::qnLibAccessEnum"))),
            ("getAccess(0)", lambda: f.ctl.getAccess(0),
             (TypeError, "IAccessControl_getAccess expected 2 arguments, got 1")),
            ("getAccess(0, 1, 2)", lambda: f.ctl.getAccess(0, 1, 2),
             (TypeError, "IAccessControl_getAccess expected 2 arguments, got 3")),
            ("releaseAccess", lambda: f.ctl.releaseAccess(), ["ctl.releaseAccess()"]),
            ("lock", lambda: f.lck.lock(f.file), ["lck.lock(file)"]),
            ("lock(cell)", lambda: f.lck.lock(f.cell), (TypeError, bad("ILocking_lock", 2, "qnPlugIn::IDMFile *"))),
            ("unlock(None)", lambda: f.lck.unlock(None), ["lck.unlock(null)"]),
            ("getLockStatus", lambda: f.lck.getLockStatus(f.file), ["lck.getLockStatus(file)"]),
            ("setPlugInMessage(None)", lambda: f.lck.setPlugInMessage(None), ["lck.setPlugInMessage(null)"]),
            ("setPlugInMessage", lambda: f.lck.setPlugInMessage(f.msg), ["lck.setPlugInMessage(msg)"]),
            ("setPlugInMessage(file)", lambda: f.lck.setPlugInMessage(f.file),
             (TypeError, bad("ILocking_setPlugInMessage", 2, "qnPlugIn::IPlugInMessage *"))),
            ("queryCapability", lambda: f.caps.queryCapability(p.qncDMSystemPreservesFollowersCap),
             ['caps.queryCapability("PreservesFollowers")']),
            ("queryCapability(None)", lambda: f.caps.queryCapability(None), ["caps.queryCapability(null)"]),
            ("queryCapability UTF-8", lambda: f.caps.queryCapability("\u00e9\u20ac"),
             ['caps.queryCapability("\\xc3\\xa9\\xe2\\x82\\xac")']),
            ("queryCapability char buffer", lambda: f.caps.queryCapability(qn.newCharBuffer(3)),
             ['caps.queryCapability("")']),
            ("queryCapability bytes", lambda: f.caps.queryCapability(b"x"),
             (TypeError, bad("IDMSystemCaps_queryCapability", 2, "char const *"))),
            ("queryCapability NUL", lambda: f.caps.queryCapability("a\0b"),
             (TypeError, bad("IDMSystemCaps_queryCapability", 2, "char const *"))),
            ("queryCapability surrogate", lambda: f.caps.queryCapability("a\udcff"),
             (TypeError, bad("IDMSystemCaps_queryCapability", 2, "char const *"))),
            ("queryCapability string", lambda: f.caps.queryCapability(qn.newString("x")),
             (TypeError, bad("IDMSystemCaps_queryCapability", 2, "char const *"))),
        ])

    def test_the_receiver_is_converted_by_its_pointer_type(self):
        f = self.f
        mislabelled = qnfakes.new("IBaseValue", "m", p.ITypeValue)  # an ITypeValue instance of another record
        self.check([
            ("base method on a derived instance", lambda: p.IBaseValue.getType(f.tv), ["tv.getType()"]),
            ("wrong pointer type", lambda: mislabelled.getValue(),
             (TypeError, bad("ITypeValue_getValue", 1, "qnPlugIn::ITypeValue *"))),
            ("pointerless", lambda: p.TypeValue.__new__(p.TypeValue).getType(),
             (TypeError, bad("TypeValue_getType", 1, "qnPlugIn::TypeValue *"))),
            ("pointerless, one argument", lambda: p.IScriptEngine.__new__(p.IScriptEngine).getVariable("v"),
             (TypeError, bad("IScriptEngine_getVariable", 1, "qnPlugIn::IScriptEngine *"))),
            ("pointerless, overloaded", lambda: p.IDMAccess.__new__(p.IDMAccess).add(f.cell),
             (TypeError, bad("IDMAccess_add", 1, "qnPlugIn::IDMAccess *"))),
        ])

    def test_getMetric_tries_the_unsigned_form_first(self):
        f = self.f
        unsigned, real = qn.newLocation("unsigned int *"), qn.newLocation("double *")
        qnfakes.setOut(f.caps, "getMetric", 7)
        self.check([
            ("unsigned", lambda: f.caps.getMetric("MaxNameLength", unsigned),
             ['caps.getMetric("MaxNameLength", %s)' % address(unsigned)]),
            ("double", lambda: f.caps.getMetric(p.qncDMSystemMaxCellViewsMetric, real),
             ['caps.getMetric("MaxCellViews", %s)' % address(real)]),
            ("None selects the unsigned form", lambda: f.caps.getMetric("MaxNameLength", None),
             (ValueError, null("IDMSystemCaps_getMetric", 3, "qn::qnUInt4 &"))),
            ("a null unsigned location", lambda: f.caps.getMetric("x", qn.nullLocation("unsigned int *")),
             (ValueError, null("IDMSystemCaps_getMetric", 3, "qn::qnUInt4 &"))),
            ("a null double location", lambda: f.caps.getMetric("x", qn.nullLocation("double *")),
             (ValueError, null("IDMSystemCaps_getMetric", 3, "double &"))),
            ("a number", lambda: f.caps.getMetric("MaxNameLength", 5),
             (TypeError, bad("IDMSystemCaps_getMetric", 3, "double &"))),
            ("another location", lambda: f.caps.getMetric("x", qn.newLocation("qnPlugIn::ICell **")),
             (TypeError, bad("IDMSystemCaps_getMetric", 3, "double &"))),
            ("the name only in the chosen form", lambda: f.caps.getMetric(5, unsigned),
             (TypeError, bad("IDMSystemCaps_getMetric", 2, "char const *"))),
            ("one argument", lambda: f.caps.getMetric("x"), (NotImplementedError, METRIC_PROTOTYPES)),
            ("three arguments", lambda: f.caps.getMetric("x", unsigned, 1), (NotImplementedError, METRIC_PROTOTYPES)),
        ])
        self.assertEqual((qn.readLocation(unsigned), qn.readLocation(real)), (7, 7.0))

    def test_values_and_scripts(self):
        f = self.f

        class Value(p.ITypeValue):  # a Python subclass can be referenced weakly
            pass

        weak = qnfakes.new("ITypeValue", "weak", Value)
        proxy = weakref.proxy(weak)
        values = qn.newLocation("qnPlugIn::IBaseValue **")
        typed = qn.newLocation("_p_p_qnPlugIn__ITypeValue")
        self.check([
            ("setVariable ITypeValue", lambda: f.eng.setVariable("v", f.tv), ['eng.setVariable("v", tv)']),
            ("setVariable IBaseValue", lambda: f.eng.setVariable("v", f.bv), ['eng.setVariable("v", bv)']),
            ("setVariable None", lambda: f.eng.setVariable(None, None), ["eng.setVariable(null, null)"]),
            ("setVariable proxy", lambda: f.eng.setVariable("v", proxy), ['eng.setVariable("v", weak)']),
            ("setVariable TypeValue", lambda: f.eng.setVariable("v", p.TypeValue(None, "t")),
             (TypeError, bad("IScriptEngine_setVariable", 3, "qnPlugIn::IBaseValue *"))),
            ("setVariable count", lambda: f.eng.setVariable("v"),
             (TypeError, "IScriptEngine_setVariable expected 2 arguments, got 1")),
            ("eval one", lambda: f.eng.eval("code"), ['eng.eval("code")']),
            ("eval None iterator", lambda: f.eng.eval("fun", None), ['eng.eval("fun", null)']),
            ("eval iterator", lambda: f.eng.eval("fun", f.it), ['eng.eval("fun", it)']),
            ("eval()", lambda: f.eng.eval(), (NotImplementedError, EVAL_PROTOTYPES)),
            ("eval three", lambda: f.eng.eval("a", None, None), (NotImplementedError, EVAL_PROTOTYPES)),
            ("eval int", lambda: f.eng.eval(5), (TypeError, bad("IScriptEngine_eval", 2, "char const *"))),
            ("eval value as iterator", lambda: f.eng.eval("f", f.bv),
             (TypeError, bad("IScriptEngine_eval", 3, "qnPlugIn::IValueIter *"))),
            ("getVariable None", lambda: f.eng.getVariable(None), ["eng.getVariable(null)"]),
            ("defineProc", lambda: f.eng.defineProc("p", f.tv), ['eng.defineProc("p", tv)']),
            ("undefineProc", lambda: f.eng.undefineProc("p"), ['eng.undefineProc("p")']),
            ("addObserver", lambda: f.eng.addObserver(f.obs), ["eng.addObserver(obs)"]),
            ("removeObserver None", lambda: f.eng.removeObserver(None), ["eng.removeObserver(null)"]),
            ("addObserver value", lambda: f.eng.addObserver(f.tv),
             (TypeError, bad("IScriptEngine_addObserver", 2, "qnPlugIn::IScriptObserver *"))),
            ("onOutput", lambda: f.obs.onOutput("out\n"), ['obs.onOutput("out\\x0a")']),
            ("next", lambda: f.it.next(values), ["it.next(%s)" % address(values)]),
            ("next typed location", lambda: f.it.next(typed), ["it.next(%s)" % address(typed)]),
            ("next value", lambda: f.it.next(f.bv),
             (TypeError, bad("IValueIter_next", 2, "qnPlugIn::IBaseValue *&"))),
            ("next None", lambda: f.it.next(None),
             (ValueError, null("IValueIter_next", 2, "qnPlugIn::IBaseValue *&"))),
            ("next null", lambda: f.it.next(qn.nullLocation("qnPlugIn::IBaseValue **")),
             (ValueError, null("IValueIter_next", 2, "qnPlugIn::IBaseValue *&"))),
            ("reset", lambda: f.it.reset(), ["it.reset()"]),
            ("bind", lambda: f.info.bind(f.cell), ["info.bind(cell)"]),
            ("bind int", lambda: f.info.bind(5), (TypeError, bad("IValueTypeInfo_bind", 2, "void *"))),
            ("getValueInfo", lambda: f.lib.getValueInfo("n"), ['lib.getValueInfo("n")']),
            ("setValue", lambda: f.tv.setValue(f.cell), ["tv.setValue(cell)"]),
            ("setValue None", lambda: f.tv.setValue(None), ["tv.setValue(null)"]),
            ("setValue str", lambda: f.tv.setValue("x"), (TypeError, bad("ITypeValue_setValue", 2, "void *"))),
        ])
        value = p.TypeValue(None, "t")  # a "void *" takes any pointer object, TypeValue too
        f.info.bind(value)
        self.assertEqual(qnfakes.takeLog(), ["info.bind(%s)" % address(value)])
        del weak
        with self.assertRaises(TypeError):
            f.eng.setVariable("v", proxy)  # dead

    def test_a_TypeValue_owns_what_its_constructor_builds(self):
        f = self.f
        value = p.TypeValue(f.cell, "type name")
        self.assertIs(value.thisown, True)
        self.assertEqual(value.getValue(), f.cell)
        self.assertEqual(value.getType(), "type name")
        value.setValue(None)
        self.assertIsNone(value.getValue())
        self.assertEqual(qn.holderText(value.toString()), "type name:0x0000000000000000")
        self.assertIsInstance(p.TypeValue(None, "t", extra=1), p.TypeValue)  # keywords are ignored
        self.check([
            ("not a pointer", lambda: p.TypeValue(1, "t"), (TypeError, bad("new_TypeValue", 1, "void *"))),
            ("no text", lambda: p.TypeValue(None, 5), (TypeError, bad("new_TypeValue", 2, "char const *"))),
            ("None as the name", lambda: p.TypeValue(None, None), (TypeError, bad("new_TypeValue", 2, "char const *"))),
            ("one argument", lambda: p.TypeValue(None), (TypeError, "new_TypeValue expected 2 arguments, got 1")),
            ("three arguments", lambda: p.TypeValue(None, "a", "b"),
             (TypeError, "new_TypeValue expected 2 arguments, got 3")),
        ])


class Results(Case):
    def test_results(self):
        f = self.f
        qnfakes.setResult(f.ctl, "getAccess", 1)
        qnfakes.setResult(f.lck, "getLockStatus", 4294967295)
        self.assertIs(f.ctl.getAccess(0, 0), True)
        self.assertIs(f.lck.lock(None), False)
        status = f.lck.getLockStatus(None)
        self.assertIs(type(status), int)
        self.assertEqual(status, 4294967295)
        self.assertIsNone(f.acc.add(None))
        self.assertIsNone(f.bv.getType())
        for configured, text in (("text", "text"), (b"\xff\xfeok", "\udcff\udcfeok"), ("\u00e9", "\u00e9")):
            qnfakes.setResult(f.bv, "getType", configured)
            self.assertEqual(f.bv.getType(), text)
        self.assertIsNone(f.tv.getValue())
        qnfakes.setResult(f.tv, "getValue", f.cell)
        pointer = f.tv.getValue()
        self.assertEqual(repr(pointer).split("'")[1], "void *")
        self.assertEqual(pointer, f.cell)
        self.assertIs(pointer.thisown, False)

    def test_each_call_gives_a_new_owning_holder_that_releases_its_interface(self):
        f = self.f
        calls = [
            (f.eng, "eval", lambda: f.eng.eval("x"), "qnCommon::SRef< qnPlugIn::IBaseValue > *"),
            (f.eng, "eval", lambda: f.eng.eval("x", f.it), "qnCommon::SRef< qnPlugIn::IBaseValue > *"),
            (f.eng, "getVariable", lambda: f.eng.getVariable("v"), "qnCommon::SRef< qnPlugIn::IBaseValue > *"),
            (f.info, "bind", lambda: f.info.bind(None), "qnCommon::SRef< qnPlugIn::IBaseValue > *"),
            (f.lib, "getValueInfo", lambda: f.lib.getValueInfo("n"), "qnCommon::SRef< qnPlugIn::IValueTypeInfo > *"),
            (f.acc, "getDMLib", lambda: f.acc.getDMLib(), "qnCommon::SRef< qnPlugIn::IDMLib > *"),
        ]
        held = {"qnCommon::SRef< qnPlugIn::IBaseValue > *": qnfakes.new("ITypeValue", "held"),
                "qnCommon::SRef< qnPlugIn::IValueTypeInfo > *": qnfakes.new("IValueTypeInfo", "held"),
                "qnCommon::SRef< qnPlugIn::IDMLib > *": qnfakes.new("IDMLib", "held")}
        for fake, op, call, shown in calls:
            with self.subTest(op):
                target = held[shown]
                qnfakes.setResult(fake, op, target)
                configured = qnfakes.refCount(target)  # the configuration's references
                results = [call(), call()]
                self.assertEqual(repr(results[0]).split("'")[1], shown)
                self.assertIs(results[0].thisown, True)
                self.assertNotEqual(results[0], results[1])
                self.assertEqual(qnfakes.refCount(target), configured + 2)  # one per holder
                del results
                self.assertEqual(qnfakes.refCount(target), configured)
                qnfakes.clear(fake)
        qnfakes.setResult(f.bv, "toString", "shown")
        texts = [f.bv.toString(), f.bv.toString()]
        self.assertEqual([qn.holderText(t) for t in texts], ["shown", "shown"])
        self.assertEqual(qnfakes.counters()["strings"], 2)
        del texts
        self.assertEqual(qnfakes.counters()["strings"], 0)
        self.assertIsNone(qn.holderText(f.tv.toString()))  # an empty holder


QN_CLASSES = ["qnException", "qnCompatibilityError", "qnError", "qnOSError", "qnSocketError", "qnDesignException",
              "qnDesignError", "qnDMException", "qnDMError", "qnTechException", "qnTechError", "qnWaferException",
              "qnWaferError"]


class Exceptions(Case):
    def raised(self, kind):
        qnfakes.setThrow(self.f.bv, "getType", kind, 101, "boom \u00e9")
        with self.assertRaises(BaseException) as caught:
            self.f.bv.getType()
        qnfakes.takeLog()
        return caught.exception

    def test_platform_exceptions_are_raised_as_their_qn_class_with_an_owning_copy(self):
        for kind, matched in [(name, name) for name in QN_CLASSES] + [("derivedTechError", "qnTechError")]:
            with self.subTest(kind):
                e = self.raised(kind)
                self.assertIs(type(e), getattr(qn, matched))
                self.assertEqual(len(e.args), 1)
                copy = e.args[0]
                self.assertEqual(repr(copy).split("'")[1], "Quillon_4::%s *" % matched)
                self.assertIs(copy.thisown, True)
                self.assertEqual((copy.getMsgId(), copy.getMsg()), (101, "Invalid argument: boom \u00e9."))
        e = self.raised("qnCompatibilityError")
        self.assertEqual(qnfakes.compatibilityFields(e.args[0]), ("fakeDatabase", "fakeApp", "fakeKit",
                                                                  "fakeDataModel"))

    def test_other_exceptions_become_the_interpreters(self):
        rows = [
            ("IException", RuntimeError, "boom \u00e9"),
            ("qnsException", RuntimeError, "boom \u00e9"),
            ("qnsIndexErrorException", IndexError, "boom \u00e9"),
            ("qnsCallbackFailure", RuntimeError, "boom \u00e9"),
            ("runtime_error", RuntimeError, "boom \u00e9"),
            ("bad_alloc", MemoryError, ""),
            ("nonException", RuntimeError, "The platform call threw an exception of an unknown type."),
        ]
        self.assertEqual(sorted(QN_CLASSES + ["derivedTechError"] + [row[0] for row in rows]),
                         sorted(qnfakes.throwKinds()))
        for kind, expected, text in rows:
            with self.subTest(kind):
                e = self.raised(kind)
                self.assertIs(type(e), expected)
                self.assertEqual(str(e), text)

    def test_every_kind_of_wrapper_maps(self):
        f = self.f
        calls = [(f.eng, "eval", lambda: f.eng.eval("x")), (f.acc, "add", lambda: f.acc.add(None, True)),
                 (f.caps, "getMetric", lambda: f.caps.getMetric("m", qn.newLocation("double *"))),
                 (f.obs, "onOutput", lambda: f.obs.onOutput("o")), (f.acc, "getDMLib", lambda: f.acc.getDMLib())]
        for fake, op, call in calls:
            qnfakes.setThrow(fake, op, "qnDMError", 101, op)
            with self.assertRaises(qn.qnDMError) as caught:
                call()
            self.assertEqual(caught.exception.args[0].getMsg(), "Invalid argument: %s." % op)

    def test_a_missing_qn_class_is_a_RuntimeError_and_looked_up_again(self):
        code = "\n".join([
            "import qn, qn.plugin, qnfakes",
            "value = qnfakes.new('IBaseValue', 'v')",
            "qnfakes.setThrow(value, 'getType', 'qnWaferError', 101, 'w')",
            "kept = qn.qnWaferError",
            "del qn.qnWaferError",
            "try:",
            "    value.getType()",
            "except RuntimeError as e:",
            "    print(e)",
            "qn.qnWaferError = kept",
            "try:",
            "    value.getType()",
            "except qn.qnWaferError as e:",
            "    print(e.args[0].getMsg())",
        ])
        status, out, err = runPython(code)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(out, "The platform exception 101 \"Invalid argument: w.\" cannot be raised: the module 'qn' "
                              "has no class qnWaferError.\nInvalid argument: w.\n")


class ExportedTextFunctions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        plugintest.bind(p._plugin.__file__)

    def test_lang_stringp(self):
        cell = qnfakes.new("ICell", "c")
        rows = [("abc", True), (b"abc", True), ("", True), (qn.newString("x"), True),
                (qn.nullLocation("Quillon_4::qnString *"), False), (None, False), (5, False), (cell, False),
                (qn.newCharBuffer(2), False)]
        for value, expected in rows:
            self.assertIs(plugintest.stringp(value), expected, repr(value))
        del cell
        qnfakes.destroyAll()

    def test_lang_str_to_qnString(self):
        refused = (9999, "", None)
        rows = [
            ("abc", b"abc"), ("", b""), (b"a\xffb", b"a\xffb"), (qn.newString("h\u00e9llo"), b"h\xc3\xa9llo"),
            ("\u00e9", (9999, "", "UnicodeEncodeError")), ("a\0b", refused), (b"a\0", refused), (None, refused),
            (5, refused), (qn.nullLocation("Quillon_4::qnString *"), refused),
        ]
        for value, expected in rows:
            self.assertEqual(plugintest.toQnString(value), expected, repr(value))


if __name__ == "__main__":
    unittest.main()
