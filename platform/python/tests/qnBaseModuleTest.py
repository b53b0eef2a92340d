"""The base module "qn": its interface and database-object types, the platform
exception classes and their copies, and the holder records it gives destructors."""
import os
import subprocess
import sys
import unittest

import qn
import qnbindtest
import qnfakes


# The database classes by number, as the platform's class list gives them: (first, last, names).
CLASS_RANGES = [
    (1, 91, """
        Session, Lib, Tech, Design, Wafer, Block, Module, Occurrence, LPPHeader, LayerHeader, Arc, Donut, Dot,
        Ellipse, Line, Path, PathSeg, Polygon, Rect, Text, EvalText, PropDisplay, AttrDisplay, TextOverride,
        InstPropDisplay, InstAttrDisplay, Route, Marker, TrackPattern, Row, RowHeader, Pin, Cluster,
        AreaBoundary, PRBoundary, SnapBoundary, ClusterBoundary, AreaBlockage, AreaHalo, LayerBlockage,
        LayerHalo, Steiner, StdVia, CustomVia, StdViaHeader, CustomViaHeader, GCellPattern, CMap, ArrayInst,
        ScalarInst, VectorInst, VectorInstBit, VectorInstDef, BundleNet, BusNet, BusNetBit, ScalarNet,
        BusNetDef, BundleTerm, BusTerm, BusTermBit, ScalarTerm, BusTermDef, InstTerm, NetConnectDef,
        TermConnectDef, AssignValue, AssignAssignment, ScanChain, ScanChainInst, ScanChainSet, InstHeader,
        OccScalarInst, OccVectorInst, OccVectorInstBit, OccVectorInstDef, OccBundleNet, OccBusNet, OccBusNetBit,
        OccScalarNet, OccBusNetDef, OccBundleTerm, OccBusTerm, OccBusTermBit, OccScalarTerm, OccBusTermDef,
        OccInstTerm, OccNetConnectDef, OccTermConnectDef, OccAssignValue, OccAssignAssignment
    """),
    (95, 114, """
        OccInstHeader, ModScalarInst, ModVectorInst, ModVectorInstBit, ModVectorInstDef, ModBundleNet,
        ModBusNet, ModBusNetBit, ModScalarNet, ModBusNetDef, ModBundleTerm, ModBusTerm, ModBusTermBit,
        ModScalarTerm, ModBusTermDef, ModInstTerm, ModNetConnectDef, ModTermConnectDef, ModAssignValue,
        ModAssignAssignment
    """),
    (118, 130, """
        ModInstHeader, ModModuleScalarInst, ModModuleVectorInst, ModModuleVectorInstBit, OccArrayInst,
        OccModuleScalarInst, OccModuleVectorInst, OccModuleVectorInstBit, OccModuleInstHeader,
        ModModuleInstHeader, AnalysisPoint, AnalysisOpPoint, OpPointHeader
    """),
    (132, 133, """
        ParasiticNetwork, SubNetwork
    """),
    (135, 140, """
        Resistor, CouplingCap, Inductor, Diode, SeriesRL, MutualInductor
    """),
    (142, 286, """
        Node, GroundedNode, Guide, LumpedElmore, PiElmore, PiPoleResidue, Elmore, PoleResidue, OccArc, OccDonut,
        OccDot, OccEllipse, OccLine, OccPath, OccPathSeg, OccPolygon, OccRect, OccText, OccEvalText,
        OccPropDisplay, OccAttrDisplay, OccTextOverride, OccInstPropDisplay, OccInstAttrDisplay, IntProp,
        IntRangeProp, FloatProp, FloatRangeProp, StringProp, AppProp, DoubleProp, DoubleRangeProp, BooleanProp,
        HierProp, TimeProp, TimeRangeProp, EnumProp, Group, GroupMember, PhysicalLayer, DerivedLayer,
        SizedLayer, Purpose, ScalarSiteDef, ArraySiteDef, ViaSpec, StdViaDef, CustomViaDef, OpPoint,
        AnalysisLib, AppObject, Cell, View, CellView, DMFile, WaferDesc, Frame, Reticle, ReticleRef,
        WaferFeature, StepperMap, Image, FrameInst, DesignInst, ViewType, ConstraintParamDef, ConstraintParam,
        SimpleConstraintDef, LayerConstraintDef, LayerPairConstraintDef, SimpleConstraint, LayerConstraint,
        LayerPairConstraint, ConstraintGroup, ConstraintGroupMem, ConstraintGroupHeader, BooleanValue, IntValue,
        FltValue, LayerArrayValue, Int1DTblValue, Flt1DTblValue, Int2DTblValue, Flt2DTblValue, IntFltTblValue,
        FltIntFltTblValue, DualIntValue, DualInt1DTblValue, BoxArrayValue, ValueArrayValue, ViaDefArrayValue,
        LayerValue, AntennaRatioValue, AntennaRatioArrayValue, ViaDef2DTblValue, IntAppDefProxy,
        FloatAppDefProxy, StringAppDefProxy, IntraPointerAppDefProxy, InterPointerAppDefProxy, DataAppDefProxy,
        VarDataAppDefProxy, TimeAppDefProxy, DoubleAppDefProxy, VoidPointerAppDefProxy, BooleanAppDefProxy,
        AppObjectDef, LibDefList, LibDef, LibDefListRef, LibDMData, CellDMData, ViewDMData, CellViewDMData,
        Feature, FigGroup, FigGroupMem, TechHeader, TechLayerHeader, TechViaDefHeader, LayerArrayConstraintDef,
        LayerArrayConstraint, UInt8Value, IntDualIntArrayTblValue, IntRangeValue, UInt8RangeValue,
        DerivedLayerParamDef, DerivedLayerParam, DerivedLayerDef, PurposeValue, ConstraintGroupDef,
        StdViaVariant, CustomViaVariant, TechViaVariantHeader, DesignViaVariantHeader, ViaTopologyArrayValue,
        ViaTopology2DTblValue, StringValue, LayerRangeBlockage, LayerRangeHalo, IntRangeArrayValue,
        IntRangeArray1DTblValue, IntRangeArray2DTblValue, GroupDef, HierGroupDef
    """),
]
# The qnObject classes without a number of their own that pointers are declared with.
ABSTRACT_CLASSES = ["DesignObject", "Fig", "ModTerm", "OccTerm", "Term", "Value", "ViaDef"]

# The platform exception classes and their direct bases.
EXCEPTION_BASES = {
    "qnException": "Exception",
    "qnCompatibilityError": "qnException",
    "qnError": "qnException",
    "qnOSError": "qnException",
    "qnSocketError": "qnException",
    "qnDesignException": "qnException",
    "qnDesignError": "qnDesignException",
    "qnDMException": "qnException",
    "qnDMError": "qnDMException",
    "qnTechException": "qnException",
    "qnTechError": "qnTechException",
    "qnWaferException": "qnException",
    "qnWaferError": "qnWaferException",
}


def databaseClasses():
    """[(number, class name)] in ascending number."""
    classes = []
    for first, last, names in CLASS_RANGES:
        names = [n.strip() for n in names.split(",")]
        assert len(names) == last - first + 1
        classes += list(zip(range(first, last + 1), names))
    return classes


def exceptionClass(name):
    return Exception if name == "Exception" else getattr(qn, name)


class DatabaseObjects(unittest.TestCase):
    def test_qnObject_lists_every_class_of_the_type_table_and_the_abstract_ones(self):
        classes = [name for _, name in databaseClasses()]
        self.assertEqual(len(classes), 277)
        readable, casts, client, _ = qnbindtest.describe("_p_Quillon_4__qnObject")
        self.assertEqual(casts, ["_p_Quillon_4__qnObject"] +
                         ["_p_Quillon_4__qn" + c for c in classes + ABSTRACT_CLASSES])
        for c in classes + ABSTRACT_CLASSES:
            readable, _, client, _ = qnbindtest.describe("_p_Quillon_4__qn" + c)
            self.assertEqual((readable, client), ("Quillon_4::qn" + c + " *", "qn.qn" + c))
            cls = getattr(qn, "qn" + c)
            self.assertIs(cls.__base__, qn.qnObject)
            self.assertEqual(cls.__doc__, "Quillon_4::qn" + c)

    def test_the_session_comes_back_as_a_qnObject_hashed_by_its_pointer(self):
        a, b = qn.sessionObject(), qn.sessionObject()
        self.assertIs(type(a), qn.qnObject)
        self.assertIsNot(a, b)
        self.assertEqual(a, b)
        self.assertEqual(hash(a), hash(b))
        self.assertEqual({a: "session"}[b], "session")
        self.assertFalse(a.thisown)
        self.assertRegex(repr(a), r"^<pointer object of type 'Quillon_4::qnObject \*' at 0x[0-9a-f]+>$")

    def test_interfaces_are_unhashable_and_no_type_is_made_from_python(self):
        fake = qnfakes.new("ICell", "c")
        try:
            class Cell(qn.IBase):
                pass

            with self.assertRaises(TypeError):
                hash(qnfakes.new("ICell", "d", Cell))
            for cls in (qn.IBase, qn.qnObject, qn.qnSession, qn.qnExceptionCopy, Cell, type(fake)):
                with self.assertRaises(TypeError, msg=cls):
                    cls()
        finally:
            del fake
            qnfakes.destroyAll()

    def test_qn_imports_from_the_build_tree_without_a_module_path(self):
        directory = os.environ["PYTHONPATH"]
        environment = {k: v for k, v in os.environ.items() if k not in ("PYTHONPATH", "LD_LIBRARY_PATH")}
        done = subprocess.run([sys.executable, "-c", "import qn; print(qn.qnSession.__name__)"], cwd=directory,
                              env=environment, capture_output=True, text=True, timeout=60)
        self.assertEqual((done.returncode, done.stdout), (0, "qnSession\n"), done.stderr)


class Exceptions(unittest.TestCase):
    def tearDown(self):
        self.assertEqual(qnfakes.counters()["exceptionCopies"], 0)

    def test_the_hierarchy(self):
        def ancestors(name):
            chain = [name]
            while chain[-1] != "Exception":
                chain.append(EXCEPTION_BASES[chain[-1]])
            return chain

        names = list(EXCEPTION_BASES) + ["Exception"]
        for a in EXCEPTION_BASES:
            self.assertEqual(exceptionClass(a).__module__ + "." + exceptionClass(a).__name__, "qn." + a)
            for b in names:
                self.assertIs(issubclass(exceptionClass(a), exceptionClass(b)), b in ancestors(a), (a, b))

    def test_each_class_takes_one_argument_and_str_is_pythons(self):
        copy = qnfakes.exceptionCopy("qnError", 101, "x")
        for name in EXCEPTION_BASES:
            cls = exceptionClass(name)
            e = cls(copy)
            self.assertEqual(e.args, (copy,))
            self.assertEqual(str(e), str(copy))
            for args, kwargs in (((), {}), ((copy, copy), {}), ((), {"copy": copy})):
                with self.assertRaises(TypeError):
                    cls(*args, **kwargs)

    def test_a_copy_reports_its_id_and_text_and_is_deleted_once(self):
        texts = [("qnError", 101, "boom", "Invalid argument: boom."),
                 ("qnWaferError", 4001, "", "Wafer databases are not supported."),
                 ("qnException", 9999, "", "")]
        texts += [(name, 2001, "lib", "The library lib is not open.") for name in EXCEPTION_BASES]
        for name, id, argument, text in texts:
            copy = qnfakes.exceptionCopy(name, id, argument)
            self.assertIs(type(copy), qn.qnExceptionCopy)
            self.assertIs(copy.thisown, True)
            self.assertEqual(repr(copy).split("'")[1], "Quillon_4::" + name + " *")
            self.assertEqual((copy.getMsgId(), copy.getMsg()), (id, text))
            self.assertEqual(qnfakes.counters()["exceptionCopies"], 1)
            with self.assertRaises(qn.qnException) as caught:
                raise getattr(qn, name)(copy)
            self.assertIs(caught.exception.args[0], copy)
            del copy, caught
            self.assertEqual(qnfakes.counters()["exceptionCopies"], 0, name)

    def test_thisown_false_hands_the_copy_over(self):
        copy = qnfakes.exceptionCopy("qnTechError", 101, "kept")
        copy.thisown = False
        keeper = qnbindtest.recast(copy, "_p_Quillon_4__qnTechError", True)
        del copy
        self.assertEqual(qnfakes.counters()["exceptionCopies"], 1)
        self.assertEqual(keeper.getMsg(), "Invalid argument: kept.")
        del keeper
        self.assertEqual(qnfakes.counters()["exceptionCopies"], 0)

    def test_a_compatibility_error_is_copied_whole(self):
        copy = qnfakes.exceptionCopy("qnCompatibilityError", 101, "old")
        self.assertEqual(qnfakes.compatibilityFields(copy), ("fakeDatabase", "fakeApp", "fakeKit", "fakeDataModel"))


class Holders(unittest.TestCase):
    def tearDown(self):
        qnfakes.destroyAll()

    def test_releasing_an_owning_holder_releases_its_reference(self):
        self.assertEqual(qnfakes.counters()["strings"], 0)
        holder = qnfakes.holder("IString", "text")
        self.assertEqual(qnfakes.counters()["strings"], 1)
        self.assertEqual(qn.holderText(holder), "text")
        del holder
        self.assertEqual(qnfakes.counters()["strings"], 0)
        for interface, kind in (("IBaseValue", "ITypeValue"), ("IDMLib", "IDMLib"),
                                ("IValueTypeInfo", "IValueTypeInfo")):
            fake = qnfakes.new(kind)
            holder = qnfakes.holder(interface, fake)
            self.assertEqual(qnfakes.refCount(fake), 1, interface)
            self.assertRegex(repr(holder), r"SRef< qnPlugIn::" + interface + " > \\*' at")
            del holder
            self.assertEqual(qnfakes.refCount(fake), 0, interface)


if __name__ == "__main__":
    unittest.main()
