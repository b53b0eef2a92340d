// The tables behind the LEF reader's callback and message-limit interface. Each
// row generates an enumerator, a setter and an unsetter (see lefrReader.hpp), so
// a new statement kind is one line here.
#pragma once

// LEF_CALLBACK_KIND(value, Kind, reportName, DataType)
//   value       the lefrCallbackType_e value (also the unused-callback count index)
//   Kind        gives lefr<Kind>CbkType, lefrSet<Kind>Cbk and lefrUnset<Kind>Cbk
//   reportName  name printed by lefrPrintUnusedCallbacks, nullptr for no line
//   DataType    type of the callback's data argument
#define LEF_CALLBACK_KINDS(X)                                     \
  X(1, Version, "Version", double)                                \
  X(2, VersionStr, "Version", const char*)                        \
  X(3, DividerChar, "DividerChar", const char*)                   \
  X(4, BusBitChars, "BusBitChars", const char*)                   \
  X(5, Units, "Units", lefiUnits*)                                \
  X(6, CaseSensitive, "CaseSensitive", int)                       \
  X(7, NoWireExtension, "NoWireExtensionAtPins", const char*)     \
  X(8, PropBegin, "PropBegin", void*)                             \
  X(9, Prop, "Prop", lefiProp*)                                   \
  X(10, PropEnd, "PropEnd", void*)                                \
  X(11, Layer, "Layer", lefiLayer*)                               \
  X(12, Via, "Via", lefiVia*)                                     \
  X(13, ViaRule, "ViaRule", lefiViaRule*)                         \
  X(14, Spacing, "Spacing", lefiSpacing*)                         \
  X(15, IRDrop, "IRDrop", lefiIRDrop*)                            \
  X(16, Dielectric, "Dielectric", double)                         \
  X(17, MinFeature, "MinFeature", lefiMinFeature*)                \
  X(18, NonDefault, "NonDefault", lefiNonDefault*)                \
  X(19, Site, "Site", lefiSite*)                                  \
  X(20, MacroBegin, "MacroBegin", const char*)                    \
  X(21, Pin, "Pin", lefiPin*)                                     \
  X(22, Macro, "Macro", lefiMacro*)                               \
  X(23, Obstruction, "Obstruction", lefiObstruction*)             \
  X(24, Array, "Array", lefiArray*)                               \
  X(25, SpacingBegin, "SpacingBegin", void*)                      \
  X(26, SpacingEnd, "SpacingEnd", void*)                          \
  X(27, ArrayBegin, "ArrayBegin", const char*)                    \
  X(28, ArrayEnd, "ArrayEnd", const char*)                        \
  X(29, IRDropBegin, "IRDropBegin", void*)                        \
  X(30, IRDropEnd, "IRDropEnd", void*)                            \
  X(31, NoiseMargin, "NoiseMargin", lefiNoiseMargin*)             \
  X(32, EdgeRateThreshold1, "EdgeRateThreshold1", double)         \
  X(33, EdgeRateThreshold2, "EdgeRateThreshold2", double)         \
  X(34, EdgeRateScaleFactor, "EdgeRateScaleFactor", double)       \
  X(35, NoiseTable, "NoiseTable", lefiNoiseTable*)                \
  X(36, CorrectionTable, "CorrectionTable", lefiCorrectionTable*) \
  X(37, InputAntenna, "InputAntenna", double)                     \
  X(38, OutputAntenna, "OutputAntenna", double)                   \
  X(39, InoutAntenna, "InoutAntenna", double)                     \
  X(40, AntennaInput, "AntennaInput", double)                     \
  X(41, AntennaInout, "AntennaInout", double)                     \
  X(42, AntennaOutput, "AntennaOutput", double)                   \
  X(43, Manufacturing, "Manufacturing", double)                   \
  X(44, UseMinSpacing, "UseMinSpacing", lefiUseMinSpacing*)       \
  X(45, ClearanceMeasure, "ClearanceMeasure", const char*)        \
  X(46, Timing, "Timing", lefiTiming*)                            \
  X(47, MacroClassType, nullptr, const char*)                     \
  X(48, MacroOrigin, nullptr, lefiPoints)                         \
  X(49, MacroSize, nullptr, lefiPoints)                           \
  X(50, MacroFixedMask, nullptr, int)                             \
  X(51, MacroEnd, nullptr, const char*)                           \
  X(52, MaxStackVia, "MaxStackVia", lefiMaxStackVia*)             \
  X(53, Extension, "Extension", const char*)                      \
  X(54, Density, "Density", lefiDensity*)                         \
  X(55, FixedMask, "FixedMask", int)                              \
  X(56, MacroSite, nullptr, const lefiMacroSite*)                 \
  X(57, MacroForeign, nullptr, const lefiMacroForeign*)           \
  X(58, LibraryEnd, "LibraryEnd", void*)

// LEF_LIMIT_KINDS(Kind): one per-read message limit per row, set by
// lefrSet<Kind>Warnings (default 999).
#define LEF_LIMIT_KINDS(X)                                                                                            \
  X(AntennaInout)                                                                                                     \
  X(AntennaInput) X(AntennaOutput) X(Array) X(CaseSensitive) X(CorrectionTable) X(Dielectric) X(EdgeRateScaleFactor)  \
      X(EdgeRateThreshold1) X(EdgeRateThreshold2) X(IRDrop) X(InoutAntenna) X(InputAntenna) X(Layer) X(Macro)         \
          X(MaxStackVia) X(MinFeature) X(NoWireExtension) X(NoiseMargin) X(NoiseTable) X(NonDefault) X(OutputAntenna) \
              X(Pin) X(Site) X(Spacing) X(Timing) X(Units) X(UseMinSpacing) X(ViaRule) X(Via)
