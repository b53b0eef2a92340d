// Object-type numbers: every class of the layer that has a number returns it
// from qnObject::getType(). The list is the one place that pairs a number with
// its class; the type name is "qnc" + class + "Type".
#pragma once

#include "qnBase/qnDefs.h"

namespace Quillon_4 {

// A forward declaration is enough here, because getName() below only returns a reference to a
// qnString and never needs its size. A caller that reads the characters of a name has to include
// qnString.h itself.
class qnString;

// X(number, class without its "qn" prefix), in ascending order of number.
#define QN_OBJECT_TYPES(X)        \
  X(1, Session)                   \
  X(2, Lib)                       \
  X(3, Tech)                      \
  X(4, Design)                    \
  X(5, Wafer)                     \
  X(6, Block)                     \
  X(7, Module)                    \
  X(8, Occurrence)                \
  X(9, LPPHeader)                 \
  X(10, LayerHeader)              \
  X(11, Arc)                      \
  X(12, Donut)                    \
  X(13, Dot)                      \
  X(14, Ellipse)                  \
  X(15, Line)                     \
  X(16, Path)                     \
  X(17, PathSeg)                  \
  X(18, Polygon)                  \
  X(19, Rect)                     \
  X(20, Text)                     \
  X(21, EvalText)                 \
  X(22, PropDisplay)              \
  X(23, AttrDisplay)              \
  X(24, TextOverride)             \
  X(25, InstPropDisplay)          \
  X(26, InstAttrDisplay)          \
  X(27, Route)                    \
  X(28, Marker)                   \
  X(29, TrackPattern)             \
  X(30, Row)                      \
  X(31, RowHeader)                \
  X(32, Pin)                      \
  X(33, Cluster)                  \
  X(34, AreaBoundary)             \
  X(35, PRBoundary)               \
  X(36, SnapBoundary)             \
  X(37, ClusterBoundary)          \
  X(38, AreaBlockage)             \
  X(39, AreaHalo)                 \
  X(40, LayerBlockage)            \
  X(41, LayerHalo)                \
  X(42, Steiner)                  \
  X(43, StdVia)                   \
  X(44, CustomVia)                \
  X(45, StdViaHeader)             \
  X(46, CustomViaHeader)          \
  X(47, GCellPattern)             \
  X(48, CMap)                     \
  X(49, ArrayInst)                \
  X(50, ScalarInst)               \
  X(51, VectorInst)               \
  X(52, VectorInstBit)            \
  X(53, VectorInstDef)            \
  X(54, BundleNet)                \
  X(55, BusNet)                   \
  X(56, BusNetBit)                \
  X(57, ScalarNet)                \
  X(58, BusNetDef)                \
  X(59, BundleTerm)               \
  X(60, BusTerm)                  \
  X(61, BusTermBit)               \
  X(62, ScalarTerm)               \
  X(63, BusTermDef)               \
  X(64, InstTerm)                 \
  X(65, NetConnectDef)            \
  X(66, TermConnectDef)           \
  X(67, AssignValue)              \
  X(68, AssignAssignment)         \
  X(69, ScanChain)                \
  X(70, ScanChainInst)            \
  X(71, ScanChainSet)             \
  X(72, InstHeader)               \
  X(73, OccScalarInst)            \
  X(74, OccVectorInst)            \
  X(75, OccVectorInstBit)         \
  X(76, OccVectorInstDef)         \
  X(77, OccBundleNet)             \
  X(78, OccBusNet)                \
  X(79, OccBusNetBit)             \
  X(80, OccScalarNet)             \
  X(81, OccBusNetDef)             \
  X(82, OccBundleTerm)            \
  X(83, OccBusTerm)               \
  X(84, OccBusTermBit)            \
  X(85, OccScalarTerm)            \
  X(86, OccBusTermDef)            \
  X(87, OccInstTerm)              \
  X(88, OccNetConnectDef)         \
  X(89, OccTermConnectDef)        \
  X(90, OccAssignValue)           \
  X(91, OccAssignAssignment)      \
  X(95, OccInstHeader)            \
  X(96, ModScalarInst)            \
  X(97, ModVectorInst)            \
  X(98, ModVectorInstBit)         \
  X(99, ModVectorInstDef)         \
  X(100, ModBundleNet)            \
  X(101, ModBusNet)               \
  X(102, ModBusNetBit)            \
  X(103, ModScalarNet)            \
  X(104, ModBusNetDef)            \
  X(105, ModBundleTerm)           \
  X(106, ModBusTerm)              \
  X(107, ModBusTermBit)           \
  X(108, ModScalarTerm)           \
  X(109, ModBusTermDef)           \
  X(110, ModInstTerm)             \
  X(111, ModNetConnectDef)        \
  X(112, ModTermConnectDef)       \
  X(113, ModAssignValue)          \
  X(114, ModAssignAssignment)     \
  X(118, ModInstHeader)           \
  X(119, ModModuleScalarInst)     \
  X(120, ModModuleVectorInst)     \
  X(121, ModModuleVectorInstBit)  \
  X(122, OccArrayInst)            \
  X(123, OccModuleScalarInst)     \
  X(124, OccModuleVectorInst)     \
  X(125, OccModuleVectorInstBit)  \
  X(126, OccModuleInstHeader)     \
  X(127, ModModuleInstHeader)     \
  X(128, AnalysisPoint)           \
  X(129, AnalysisOpPoint)         \
  X(130, OpPointHeader)           \
  X(132, ParasiticNetwork)        \
  X(133, SubNetwork)              \
  X(135, Resistor)                \
  X(136, CouplingCap)             \
  X(137, Inductor)                \
  X(138, Diode)                   \
  X(139, SeriesRL)                \
  X(140, MutualInductor)          \
  X(142, Node)                    \
  X(143, GroundedNode)            \
  X(144, Guide)                   \
  X(145, LumpedElmore)            \
  X(146, PiElmore)                \
  X(147, PiPoleResidue)           \
  X(148, Elmore)                  \
  X(149, PoleResidue)             \
  X(150, OccArc)                  \
  X(151, OccDonut)                \
  X(152, OccDot)                  \
  X(153, OccEllipse)              \
  X(154, OccLine)                 \
  X(155, OccPath)                 \
  X(156, OccPathSeg)              \
  X(157, OccPolygon)              \
  X(158, OccRect)                 \
  X(159, OccText)                 \
  X(160, OccEvalText)             \
  X(161, OccPropDisplay)          \
  X(162, OccAttrDisplay)          \
  X(163, OccTextOverride)         \
  X(164, OccInstPropDisplay)      \
  X(165, OccInstAttrDisplay)      \
  X(166, IntProp)                 \
  X(167, IntRangeProp)            \
  X(168, FloatProp)               \
  X(169, FloatRangeProp)          \
  X(170, StringProp)              \
  X(171, AppProp)                 \
  X(172, DoubleProp)              \
  X(173, DoubleRangeProp)         \
  X(174, BooleanProp)             \
  X(175, HierProp)                \
  X(176, TimeProp)                \
  X(177, TimeRangeProp)           \
  X(178, EnumProp)                \
  X(179, Group)                   \
  X(180, GroupMember)             \
  X(181, PhysicalLayer)           \
  X(182, DerivedLayer)            \
  X(183, SizedLayer)              \
  X(184, Purpose)                 \
  X(185, ScalarSiteDef)           \
  X(186, ArraySiteDef)            \
  X(187, ViaSpec)                 \
  X(188, StdViaDef)               \
  X(189, CustomViaDef)            \
  X(190, OpPoint)                 \
  X(191, AnalysisLib)             \
  X(192, AppObject)               \
  X(193, Cell)                    \
  X(194, View)                    \
  X(195, CellView)                \
  X(196, DMFile)                  \
  X(197, WaferDesc)               \
  X(198, Frame)                   \
  X(199, Reticle)                 \
  X(200, ReticleRef)              \
  X(201, WaferFeature)            \
  X(202, StepperMap)              \
  X(203, Image)                   \
  X(204, FrameInst)               \
  X(205, DesignInst)              \
  X(206, ViewType)                \
  X(207, ConstraintParamDef)      \
  X(208, ConstraintParam)         \
  X(209, SimpleConstraintDef)     \
  X(210, LayerConstraintDef)      \
  X(211, LayerPairConstraintDef)  \
  X(212, SimpleConstraint)        \
  X(213, LayerConstraint)         \
  X(214, LayerPairConstraint)     \
  X(215, ConstraintGroup)         \
  X(216, ConstraintGroupMem)      \
  X(217, ConstraintGroupHeader)   \
  X(218, BooleanValue)            \
  X(219, IntValue)                \
  X(220, FltValue)                \
  X(221, LayerArrayValue)         \
  X(222, Int1DTblValue)           \
  X(223, Flt1DTblValue)           \
  X(224, Int2DTblValue)           \
  X(225, Flt2DTblValue)           \
  X(226, IntFltTblValue)          \
  X(227, FltIntFltTblValue)       \
  X(228, DualIntValue)            \
  X(229, DualInt1DTblValue)       \
  X(230, BoxArrayValue)           \
  X(231, ValueArrayValue)         \
  X(232, ViaDefArrayValue)        \
  X(233, LayerValue)              \
  X(234, AntennaRatioValue)       \
  X(235, AntennaRatioArrayValue)  \
  X(236, ViaDef2DTblValue)        \
  X(237, IntAppDefProxy)          \
  X(238, FloatAppDefProxy)        \
  X(239, StringAppDefProxy)       \
  X(240, IntraPointerAppDefProxy) \
  X(241, InterPointerAppDefProxy) \
  X(242, DataAppDefProxy)         \
  X(243, VarDataAppDefProxy)      \
  X(244, TimeAppDefProxy)         \
  X(245, DoubleAppDefProxy)       \
  X(246, VoidPointerAppDefProxy)  \
  X(247, BooleanAppDefProxy)      \
  X(248, AppObjectDef)            \
  X(249, LibDefList)              \
  X(250, LibDef)                  \
  X(251, LibDefListRef)           \
  X(252, LibDMData)               \
  X(253, CellDMData)              \
  X(254, ViewDMData)              \
  X(255, CellViewDMData)          \
  X(256, Feature)                 \
  X(257, FigGroup)                \
  X(258, FigGroupMem)             \
  X(259, TechHeader)              \
  X(260, TechLayerHeader)         \
  X(261, TechViaDefHeader)        \
  X(262, LayerArrayConstraintDef) \
  X(263, LayerArrayConstraint)    \
  X(264, UInt8Value)              \
  X(265, IntDualIntArrayTblValue) \
  X(266, IntRangeValue)           \
  X(267, UInt8RangeValue)         \
  X(268, DerivedLayerParamDef)    \
  X(269, DerivedLayerParam)       \
  X(270, DerivedLayerDef)         \
  X(271, PurposeValue)            \
  X(272, ConstraintGroupDef)      \
  X(273, StdViaVariant)           \
  X(274, CustomViaVariant)        \
  X(275, TechViaVariantHeader)    \
  X(276, DesignViaVariantHeader)  \
  X(277, ViaTopologyArrayValue)   \
  X(278, ViaTopology2DTblValue)   \
  X(279, StringValue)             \
  X(280, LayerRangeBlockage)      \
  X(281, LayerRangeHalo)          \
  X(282, IntRangeArrayValue)      \
  X(283, IntRangeArray1DTblValue) \
  X(284, IntRangeArray2DTblValue) \
  X(285, GroupDef)                \
  X(286, HierGroupDef)

// The fixed underlying type makes each enumerator a qnUInt4 in size and lets the enum hold 286,
// which does not fit in a byte. The enum is unscoped, so the enumerators sit directly in the
// namespace and convert to qnUInt4 without a cast, which is how they reach the qnType constructor.
// The numbers have gaps: 92 to 94, 115 to 117, 131, 134 and 141 have no enumerator, so code that
// counts through the range must expect numbers without a class.
enum qnObjectTypeEnum : qnUInt4 {
  // No entry of the list uses 0, so 0 is free to mean "no class". It is also what a
  // default-constructed qnType holds, and because qnType converts to its number, such a value
  // tests as false in a condition while every listed type tests as true. Keep 0 out of the list to
  // preserve this.
  qncNoType = 0,
// Pastes the class name between "qnc" and "Type" and assigns the number explicitly: X(19, Rect)
// becomes "qncRectType = 19,". Because the value is written out rather than counted, moving an
// entry or leaving a gap does not shift the numbers after it. The compiler rejects a class name
// that appears twice, but it accepts two classes with the same number, since enumerators may share
// a value, so a new entry needs a number that is not in the list yet.
#define QN_OBJECT_TYPE_ENUMERATOR(n, c) qnc##c##Type = n,
  // The whole list expands here, from qncSessionType = 1 to qncHierGroupDefType = 286. Each entry
  // brings its own comma, so none is written between this line and the closing brace, and the
  // comma left after the last entry is valid in an enum. The helper macro is dropped right
  // afterwards to keep it from reaching the files that include this header, while QN_OBJECT_TYPES
  // stays defined and can be expanded again with a different X.
  QN_OBJECT_TYPES(QN_OBJECT_TYPE_ENUMERATOR)
#undef QN_OBJECT_TYPE_ENUMERATOR
};

// The highest number in use, not the number of classes: nine numbers below it belong to no class,
// which leaves 277. It is written by hand and not derived from the list, so an entry with number
// 287 needs this value raised to 287 as well. A table indexed directly by type number needs
// qncMaxObjectType + 1 slots, here 287, because slot 0 stands for qncNoType.
constexpr qnUInt4 qncMaxObjectType = 286;

// Declares a class's own number (the class list's check reads it). Inside a
// class body, under `public:`.
#define QN_TYPE_NUMBER(Class) static constexpr qnUInt4 typeNumber = qnc##Class##Type

// A class that only the dump reads: it has its number and no constructor at
// all, so neither a caller nor a loader can make one; its getters answer
// "none". Inside a class body, under `public:`; leaves the body public.
#define QN_DUMP_ONLY_CLASS(Class) \
  QN_TYPE_NUMBER(Class);          \
                                  \
 private:                         \
  qn##Class() = delete;           \
                                  \
 public:

// An object-type number with its name; compared as a number.
class qnType {
 public:
  // Not explicit, so an enumerator or a plain number can be passed wherever a qnType is expected.
  // The number is stored without a check: qnType(92) is a valid object although 92 belongs to no
  // class, and isKnown() is the way to find that out. In the initializer the name outside the
  // parentheses is the member and the one inside is the parameter that hides it.
  constexpr qnType(qnUInt4 number = qncNoType) : number(number) {}
  // This conversion is what makes qnType compare as a number: the class declares no comparison
  // operators, so ==, < and switch all work on the converted value. With a type holding 19, the
  // test against qncRectType compares 19 with 19. It also means that arithmetic on a qnType
  // compiles and gives a plain number, no longer a qnType.
  constexpr operator qnUInt4() const { return number; }
  // "qnc<Class>Type", or "qncUnknownType" for a number without a class. The
  // reference stays valid for the life of the process.
  const qnString& getName() const;
  // Whether a class has this number.
  bool isKnown() const;

 private:
  // The only state of the object, so copying a qnType costs no more than copying the number. It is
  // a qnUInt4 and not a qnObjectTypeEnum because numbers without an enumerator are allowed here.
  // No member changes it after construction; only assigning another qnType does.
  qnUInt4 number;
};

}  // namespace Quillon_4
