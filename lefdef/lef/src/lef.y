/* LEF grammar: file-level statements and the frame every statement follows.
 * Actions are one-line calls into the action helpers; a non-zero result of a
 * helper ends the parse with that value (LEF_DO). */

%{
// Standard headers first: the parser below is compiled inside the reader's
// namespace, and their guards keep the skeleton's own includes out of it.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "lefFileActions.hpp"
#include "lefLayerActions.hpp"
#include "lefPhraseActions.hpp"
#include "lefRuleActions.hpp"
#include "lefViaActions.hpp"
#include "lefTokenizer.hpp"

// The first 10,000 entries live in the parse call; growth doubles up to 300,000.
#define YYINITDEPTH 10000
#define YYMAXDEPTH 300000

namespace LefDefParser {

// Ends the parse at once with a helper's non-zero result: the read keeps the
// result and the parser aborts (freeing grown stacks); lefrRead returns it.
#define LEF_DO(call)                    \
  do {                                  \
    if (int lefStop_ = (call)) {        \
      lefData->stopResult = lefStop_;   \
      YYABORT;                          \
    }                                   \
  } while (0)
%}

%define api.prefix {lefyy}
%token-table

%code requires {
struct lefPoint {
  double x;
  double y;
};
}

%union {
  char* string;
  double dval;
  int integer;
  const char* keyword;
  lefPoint pt;
}

/* Keyword tokens: one per row of lefKeywords.inc (a test keeps them equal). */
%token K_ABOVE K_ABUT K_ABUTMENT K_ACCURRENTDENSITY K_ACTIVE K_ADJACENTCUTS K_ANALOG K_AND
%token K_ANTENNAAREADIFFREDUCEPWL K_ANTENNAAREAFACTOR K_ANTENNAAREAMINUSDIFF K_ANTENNAAREARATIO K_ANTENNACELL K_ANTENNACUMAREARATIO K_ANTENNACUMDIFFAREARATIO K_ANTENNACUMDIFFSIDEAREARATIO
%token K_ANTENNACUMROUTINGPLUSCUT K_ANTENNACUMSIDEAREARATIO K_ANTENNADIFFAREA K_ANTENNADIFFAREARATIO K_ANTENNADIFFSIDEAREARATIO K_ANTENNAGATEAREA K_ANTENNAGATEPLUSDIFF K_ANTENNAINOUTDIFFAREA
%token K_ANTENNAINPUTGATEAREA K_ANTENNALENGTHFACTOR K_ANTENNAMAXAREACAR K_ANTENNAMAXCUTCAR K_ANTENNAMAXSIDEAREACAR K_ANTENNAMETALAREA K_ANTENNAMETALLENGTH K_ANTENNAMODEL
%token K_ANTENNAOUTPUTDIFFAREA K_ANTENNAPARTIALCUTAREA K_ANTENNAPARTIALMETALAREA K_ANTENNAPARTIALMETALSIDEAREA K_ANTENNASIDEAREAFACTOR K_ANTENNASIDEAREARATIO K_ANTENNASIZE K_ANYEDGE
%token K_AREA K_AREAIO K_ARRAY K_ARRAYCUTS K_ARRAYSPACING K_AVERAGE K_BEGINEXT K_BELOW
%token K_BLACKBOX K_BLOCK K_BOTTOMLEFT K_BOTTOMRIGHT K_BUFFER K_BUMP K_BUSBITCHARS K_BY
%token K_CANNOTOCCUPY K_CANPLACE K_CAPACITANCE K_CAPMULTIPLIER K_CENTERTOCENTER K_CLASS K_CLEARANCEMEASURE K_CLOCK
%token K_CLOCKTYPE K_CLOSEFILE K_COLUMNMAJOR K_COMPONENTPIN K_CORE K_CORNER K_CORRECTIONFACTOR K_CORRECTIONTABLE
%token K_COVER K_CPERSQDIST K_CREATEFILE K_CURRENT K_CURRENTDEN K_CURRENTSOURCE K_CUT K_CUTAREA
%token K_CUTSIZE K_CUTSPACING K_DATA K_DATABASE K_DCCURRENTDENSITY K_DEFAULT K_DEFAULTCAP K_DEFINE
%token K_DEFINEB K_DEFINES K_DELAY K_DENSITY K_DENSITYCHECKSTEP K_DENSITYCHECKWINDOW K_DESIGNRULEWIDTH K_DIAG135
%token K_DIAG45 K_DIAGMINEDGELENGTH K_DIAGPITCH K_DIAGSPACING K_DIAGWIDTH K_DIELECTRIC K_DIFFUSEONLY K_DIRECTION
%token K_DIVIDERCHAR K_DO K_E K_EDGECAPACITANCE K_EDGERATE K_EDGERATESCALEFACTOR K_EDGERATETHRESHOLD1 K_EDGERATETHRESHOLD2
%token K_EEQ K_ELSE K_ENCLOSURE K_END K_ENDCAP K_ENDEXT K_ENDOFLINE K_ENDOFNOTCHWIDTH
%token K_ERROR K_EUCLIDEAN K_EXCEPTEXTRACUT K_EXCEPTPGNET K_EXCEPTSAMEPGNET K_EXTENSION K_FALL K_FALLCS
%token K_FALLRS K_FALLSATCUR K_FALLSATT1 K_FALLSLEWLIMIT K_FALLT0 K_FALLTHRESH K_FALLVOLTAGETHRESHOLD K_FALSE
%token K_FATALERROR K_FE K_FEEDTHRU K_FILLACTIVESPACING K_FIXED K_FIXEDMASK K_FLIP K_FLOORPLAN
%token K_FN K_FOREIGN K_FREQUENCY K_FROMABOVE K_FROMBELOW K_FROMPIN K_FS K_FUNCTION
%token K_FW K_GCELLGRID K_GENERATE K_GENERATED K_GENERATOR K_GROUND K_GROUNDSENSITIVITY K_HARDSPACING
%token K_HEIGHT K_HISTORY K_HOLD K_HORIZONTAL K_IF K_IMPLANT K_INFLUENCE K_INOUT
%token K_INOUTPINANTENNASIZE K_INPUT K_INPUTNOISEMARGIN K_INPUTPINANTENNASIZE K_INSIDECORNER K_INTEGER K_INTRINSIC K_INVERT
%token K_INVERTER K_IRDROP K_ITERATE K_IV_TABLES K_LAYER K_LAYERS K_LEAKAGE K_LENGTH
%token K_LENGTHSUM K_LENGTHTHRESHOLD K_LEQ K_LIBRARY K_LONGARRAY K_MACRO K_MANUFACTURINGGRID K_MASK
%token K_MASTERSLICE K_MATCH K_MAXADJACENTSLOTSPACING K_MAXCOAXIALSLOTSPACING K_MAXDELAY K_MAXEDGES K_MAXEDGESLOTSPACING K_MAXIMUMDENSITY
%token K_MAXLOAD K_MAXVIASTACK K_MAXWIDTH K_MAXXY K_MEGAHERTZ K_MESSAGE K_METALOVERHANG K_MICRONS
%token K_MILLIAMPS K_MILLIWATTS K_MINCUTS K_MINENCLOSEDAREA K_MINFEATURE K_MINIMUMCUT K_MINIMUMDENSITY K_MINPINS
%token K_MINSIZE K_MINSTEP K_MINWIDTH K_MPWH K_MPWL K_MUSTJOIN K_MX K_MXR90
%token K_MY K_MYR90 K_N K_NAMEMAPSTRING K_NAMESCASESENSITIVE K_NANOSECONDS K_NEGEDGE K_NETEXPR
%token K_NETS K_NEW K_NOISETABLE K_NONDEFAULTRULE K_NONE K_NONINVERT K_NONUNATE K_NOTCHLENGTH
%token K_NOTCHSPACING K_NOWIREEXTENSIONATPIN K_OBS K_OFF K_OFFSET K_OHMS K_ON K_OPENFILE
%token K_OR K_ORIENT K_ORIENTATION K_ORIGIN K_ORTHOGONAL K_OUTPUT K_OUTPUTNOISEMARGIN K_OUTPUTPINANTENNASIZE
%token K_OUTPUTRESISTANCE K_OUTSIDECORNER K_OVERHANG K_OVERLAP K_OVERLAPS K_OXIDE1 K_OXIDE2 K_OXIDE3
%token K_OXIDE4 K_PAD K_PARALLELEDGE K_PARALLELOVERLAP K_PARALLELRUNLENGTH K_PATH K_PATTERN K_PEAK
%token K_PERIOD K_PGONLY K_PICOFARADS K_PIN K_PITCH K_PLACED K_POLYGON K_PORT
%token K_POSEDGE K_POST K_POWER K_PRE K_PREFERENCLOSURE K_PRL K_PROPERTY K_PROPERTYDEFINITIONS
%token K_PROTRUSIONWIDTH K_PULLDOWNRES K_PWL K_R0 K_R180 K_R270 K_R90 K_RANGE
%token K_REAL K_RECOVERY K_RECT K_RESISTANCE K_RESISTIVE K_RING K_RISE K_RISECS
%token K_RISERS K_RISESATCUR K_RISESATT1 K_RISESLEWLIMIT K_RISET0 K_RISETHRESH K_RISEVOLTAGETHRESHOLD K_RMS
%token K_ROUTING K_ROWABUTSPACING K_ROWCOL K_ROWMAJOR K_ROWMINSPACING K_ROWPATTERN K_RPERSQ K_S
%token K_SAMENET K_SCANUSE K_SDFCOND K_SDFCONDEND K_SDFCONDSTART K_SETUP K_SHAPE K_SHRINKAGE
%token K_SIGNAL K_SITE K_SIZE K_SKEW K_SLOTLENGTH K_SLOTWIDTH K_SLOTWIRELENGTH K_SLOTWIREWIDTH
%token K_SOFT K_SOURCE K_SPACER K_SPACING K_SPACINGTABLE K_SPECIALNETS K_SPLITWIREWIDTH K_STABLE
%token K_STACK K_START K_STEP K_STOP K_STRING K_STRUCTURE K_SUPPLYSENSITIVITY K_SYMMETRY
%token K_TABLE K_TABLEAXIS K_TABLEDIMENSION K_TABLEENTRIES K_TAPERRULE K_THEN K_THICKNESS K_TIEHIGH
%token K_TIELOW K_TIEOFFR K_TIME K_TIMING K_TO K_TOPIN K_TOPLEFT K_TOPOFSTACKONLY
%token K_TOPRIGHT K_TRACKS K_TRANSITIONTIME K_TRISTATE K_TRUE K_TWOEDGES K_TWOWIDTHS K_TYPE
%token K_UNATENESS K_UNITS K_UNIVERSALNOISEMARGIN K_USE K_USELENGTHTHRESHOLD K_USEMINSPACING K_USER K_USEVIA
%token K_USEVIARULE K_VARIABLE K_VERSION K_VERTICAL K_VHI K_VIA K_VIARULE K_VICTIMLENGTH
%token K_VICTIMNOISE K_VIRTUAL K_VLO K_VOLTAGE K_VOLTS K_W K_WARNING K_WELLTAP
%token K_WIDTH K_WIRECAP K_WIREEXTENSION K_WITHIN K_X K_Y

%token <string> STRING QSTRING
%token <dval> NUMBER
%token COMPARE_GE COMPARE_LE COMPARE_NE

%type <dval> int_number
%type <integer> on_or_off bool_value
%type <keyword> min_spacing_object clearance_type
%type <keyword> layer_type layer_direction layer_enclosure_rule layer_current_kind
%type <integer> layer_oxide layer_antenna_number layer_antenna_value_kind layer_antenna_factor
%type <pt> layer_influence_range
%type <dval> layer_prl
%type <pt> pt
%type <integer> orientation mask_prefix
%type <string> foreign_phrase
%type <integer> via_kind spacing_stack
%type <string> nondefault_end_name

%%

/* Default reductions can reach these rules before a syntax error is seen;
 * their actions wait for the real end (or END LIBRARY, after which nothing
 * else can come). */
lef_file: rules extension_opt end_library
      { if (yychar <= LEFYYEOF) LEF_DO(lefEndOfFile()); }
  ;

/* Recovery happens only here: a syntax error drops the statement in
 * progress and the parse resumes at the next statement. */
rules: %empty
  | rules rule
  | error
      { lefStatementDropped(); }
  ;

rule: version_statement
  | case_sensitivity_statement
  | wire_extension_statement
  | busbitchars_statement
  | dividerchar_statement
  | units_statement
  | manufacturing_statement
  | useminspacing_statement
  | clearancemeasure_statement
  | fixedmask_statement
  | define_statement
  | layer_statement
  | via_statement
  | viarule_statement
  | nondefault_statement
  | spacing_section
  | maxviastack_statement
  | irdrop_statement
  | minfeature_statement
  | dielectric_statement
  | pending_statement
  ;

end_library: %empty
      { if (yychar <= LEFYYEOF) lefEndLibraryMissing(); }
  | K_END K_LIBRARY
      { LEF_DO(lefEndLibrary()); }
  ;

extension_opt: %empty
  | K_BEGINEXT
      { LEF_DO(lefExtension()); }
  ;

int_number: NUMBER
      { $$ = lefIntegerNumber($1); }
  ;

on_or_off: K_ON { $$ = 1; }
  | K_OFF { $$ = 0; }
  ;

version_statement: K_VERSION
      { lefNameMode(1); lefData->noNumberTokenCount = 1; }
    STRING ';'
      { LEF_DO(lefVersionStatement($3)); }
  ;

case_sensitivity_statement: K_NAMESCASESENSITIVE on_or_off ';'
      { LEF_DO(lefNamesCaseSensitive($2)); }
  ;

wire_extension_statement: K_NOWIREEXTENSIONATPIN on_or_off ';'
      { LEF_DO(lefNoWireExtension($2)); }
  ;

busbitchars_statement: K_BUSBITCHARS QSTRING ';'
      { LEF_DO(lefBusBitChars($2)); }
  ;

dividerchar_statement: K_DIVIDERCHAR QSTRING ';'
      { LEF_DO(lefDividerChar($2)); }
  ;

units_statement: units_start units_rules K_END K_UNITS
      { LEF_DO(lefUnitsEnd()); }
  ;

units_start: K_UNITS
      { LEF_DO(lefUnitsBegin()); }
  ;

units_rules: %empty
  | units_rules units_rule
  ;

units_rule: K_TIME K_NANOSECONDS int_number ';'
      { lefUnitsValue(&lefiUnits::setTime, $3); }
  | K_CAPACITANCE K_PICOFARADS int_number ';'
      { lefUnitsValue(&lefiUnits::setCapacitance, $3); }
  | K_RESISTANCE K_OHMS int_number ';'
      { lefUnitsValue(&lefiUnits::setResistance, $3); }
  | K_POWER K_MILLIWATTS int_number ';'
      { lefUnitsValue(&lefiUnits::setPower, $3); }
  | K_CURRENT K_MILLIAMPS int_number ';'
      { lefUnitsValue(&lefiUnits::setCurrent, $3); }
  | K_VOLTAGE K_VOLTS int_number ';'
      { lefUnitsValue(&lefiUnits::setVoltage, $3); }
  | K_DATABASE K_MICRONS int_number ';'
      { LEF_DO(lefUnitsDatabase($3)); }
  | K_FREQUENCY K_MEGAHERTZ NUMBER ';'
      { lefUnitsValue(&lefiUnits::setFrequency, $3); }
  ;

manufacturing_statement: K_MANUFACTURINGGRID int_number ';'
      { LEF_DO(lefManufacturingGrid($2)); }
  ;

useminspacing_statement: K_USEMINSPACING min_spacing_object on_or_off ';'
      { LEF_DO(lefUseMinSpacing($2, $3)); }
  ;

min_spacing_object: K_OBS { $$ = "OBS"; }
  | K_PIN { $$ = "PIN"; }
  ;

clearancemeasure_statement: K_CLEARANCEMEASURE clearance_type ';'
      { LEF_DO(lefClearanceMeasure($2)); }
  ;

clearance_type: K_MAXXY { $$ = "MAXXY"; }
  | K_EUCLIDEAN { $$ = "EUCLIDEAN"; }
  ;

fixedmask_statement: K_FIXEDMASK ';'
      { LEF_DO(lefFixedMask()); }
  ;

/* &DEFINE family with plain values; each ends at ';' or the end of the line. */
define_statement: K_DEFINE define_start STRING '=' NUMBER define_end
      { LEF_DO(lefDefineNumber($3, $5)); }
  | K_DEFINES define_start STRING '=' QSTRING define_end
      { LEF_DO(lefDefineString($3, $5)); }
  | K_DEFINEB define_start STRING '=' bool_value define_end
      { LEF_DO(lefDefineBoolean($3, $5)); }
  ;

define_start: %empty
      { lefDefineStart(); }
  ;

define_end: ';' { lefDefineEnd(); }
  | '\n' { lefDefineEnd(); }
  ;

bool_value: K_TRUE { $$ = 1; }
  | K_FALSE { $$ = 0; }
  ;

/* LAYER name ... END name. Rules end with ';' and come in any order; the
 * actions are those of lefLayerActions. */
layer_statement: K_LAYER { lefNameMode(1); } STRING
      { LEF_DO(lefLayerBegin($3)); }
    layer_rules K_END { lefNameMode(1); } STRING
      { LEF_DO(lefLayerEnd($8)); }
  ;

layer_rules: %empty
  | layer_rules layer_rule
  ;

layer_rule: K_TYPE layer_type ';'
      { lefLayerType($2); }
  | K_MASK int_number ';'
      { LEF_DO(lefLayerMask($2)); }
  | K_PITCH int_number ';'
      { lefLayerPitch($2); }
  | K_PITCH int_number int_number ';'
      { lefLayerPitchXY($2, $3); }
  | K_DIAGPITCH int_number ';'
      { lefLayerSet(&lefiLayer::setDiagPitch, $2); }
  | K_DIAGPITCH int_number int_number ';'
      { lefLayerSetXY(&lefiLayer::setDiagPitchXY, $2, $3); }
  | K_OFFSET int_number ';'
      { lefLayerSet(&lefiLayer::setOffset, $2); }
  | K_OFFSET int_number int_number ';'
      { lefLayerSetXY(&lefiLayer::setOffsetXY, $2, $3); }
  | K_DIAGWIDTH int_number ';'
      { lefLayerSet(&lefiLayer::setDiagWidth, $2); }
  | K_DIAGSPACING int_number ';'
      { lefLayerSet(&lefiLayer::setDiagSpacing, $2); }
  | K_WIDTH int_number ';'
      { lefLayerWidth($2); }
  | K_AREA NUMBER ';'
      { LEF_DO(lefLayerValue(lefLayerAreaRule, $2)); }
  | K_DIRECTION layer_direction ';'
      { LEF_DO(lefLayerDirection($2)); }
  | K_WIREEXTENSION int_number ';'
      { LEF_DO(lefLayerValue(lefLayerWireExtensionRule, $2)); }
  | K_RESISTANCE K_RPERSQ int_number ';'
      { LEF_DO(lefLayerValue(lefLayerResistanceRule, $3)); }
  | K_RESISTANCE K_RPERSQ K_PWL
      { lefLayerPointsFor(&lefiLayer::setResistancePoint); }
    '(' layer_points ')' ';'
      { LEF_DO(lefLayerResistancePwlEnd()); }
  | K_CAPACITANCE K_CPERSQDIST int_number ';'
      { LEF_DO(lefLayerValue(lefLayerCapacitanceRule, $3)); }
  | K_CAPACITANCE K_CPERSQDIST K_PWL
      { lefLayerPointsFor(&lefiLayer::setCapacitancePoint); }
    '(' layer_points ')' ';'
      { LEF_DO(lefLayerCapacitancePwlEnd()); }
  | K_HEIGHT int_number ';'
      { LEF_DO(lefLayerValue(lefLayerHeightRule, $2)); }
  | K_THICKNESS int_number ';'
      { LEF_DO(lefLayerValue(lefLayerThicknessRule, $2)); }
  | K_SHRINKAGE int_number ';'
      { LEF_DO(lefLayerValue(lefLayerShrinkageRule, $2)); }
  | K_CAPMULTIPLIER int_number ';'
      { LEF_DO(lefLayerValue(lefLayerCapMultiplierRule, $2)); }
  | K_EDGECAPACITANCE int_number ';'
      { LEF_DO(lefLayerValue(lefLayerEdgeCapacitanceRule, $2)); }
  | K_MAXWIDTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMaxWidthRule, $2)); }
  | K_MINWIDTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMinWidthRule, $2)); }
  | K_MINENCLOSEDAREA NUMBER
      { LEF_DO(lefLayerMinEnclosedArea($2)); }
    layer_enclosed_area_width ';'
  | K_MINSTEP int_number
      { lefLayerSet(&lefiLayer::addMinstep, $2); }
    layer_minstep_options ';'
  | K_PROTRUSIONWIDTH int_number K_LENGTH int_number K_WIDTH int_number ';'
      { LEF_DO(lefLayerProtrusion($2, $4, $6)); }
  | K_MINSIZE
      { lefLayerMinSizeStart(); }
    layer_minsize_points ';'
      { lefLayerMinSizeEnd(); }
  | K_DIAGMINEDGELENGTH int_number ';'
      { LEF_DO(lefLayerDiagMinEdgeLength($2)); }
  | K_MINIMUMCUT int_number K_WIDTH int_number
      { lefLayerMinimumCut($2, $4); }
    layer_minimumcut_within layer_minimumcut_connection layer_minimumcut_length ';'
      { lefLayerMinimumCutEnd(); }
  | K_SPACING int_number
      { LEF_DO(lefLayerSpacing($2)); }
    layer_spacing_keywords layer_spacing_option ';'
  | K_SPACINGTABLE K_ORTHOGONAL layer_orthogonal_pairs ';'
      { LEF_DO(lefLayerOrthogonalEnd()); }
  | K_SPACINGTABLE layer_spacing_table_start layer_spacing_table ';'
  | K_ARRAYSPACING layer_long_array layer_array_width K_CUTSPACING int_number
      { lefLayerArrayCutSpacing($5); }
    layer_array_cuts ';'
      { LEF_DO(lefLayerArraySpacingEnd()); }
  | K_ENCLOSURE layer_enclosure_rule int_number int_number
      { LEF_DO(lefLayerEnclosure($2, $3, $4)); }
    layer_enclosure_option ';'
  | K_PREFERENCLOSURE layer_enclosure_rule int_number int_number
      { LEF_DO(lefLayerPreferEnclosure($2, $3, $4)); }
    layer_prefer_enclosure_width ';'
  | K_RESISTANCE int_number ';'
      { LEF_DO(lefLayerValue(lefLayerResistancePerCutRule, $2)); }
  | K_SLOTWIREWIDTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerSlotWireWidthRule, $2)); }
  | K_SLOTWIRELENGTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerSlotWireLengthRule, $2)); }
  | K_SLOTWIDTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerSlotWidthRule, $2)); }
  | K_SLOTLENGTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerSlotLengthRule, $2)); }
  | K_MAXADJACENTSLOTSPACING int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMaxAdjacentSlotSpacingRule, $2)); }
  | K_MAXCOAXIALSLOTSPACING int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMaxCoaxialSlotSpacingRule, $2)); }
  | K_MAXEDGESLOTSPACING int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMaxEdgeSlotSpacingRule, $2)); }
  | K_SPLITWIREWIDTH int_number ';'
      { LEF_DO(lefLayerValue(lefLayerSplitWireWidthRule, $2)); }
  | K_MINIMUMDENSITY int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMinimumDensityRule, $2)); }
  | K_MAXIMUMDENSITY int_number ';'
      { LEF_DO(lefLayerValue(lefLayerMaximumDensityRule, $2)); }
  | K_DENSITYCHECKWINDOW int_number int_number ';'
      { LEF_DO(lefLayerDensityCheckWindow($2, $3)); }
  | K_DENSITYCHECKSTEP int_number ';'
      { LEF_DO(lefLayerValue(lefLayerDensityCheckStepRule, $2)); }
  | K_FILLACTIVESPACING int_number ';'
      { LEF_DO(lefLayerValue(lefLayerFillActiveSpacingRule, $2)); }
  | K_CURRENTDEN int_number ';'
      { LEF_DO(lefLayerCurrentDensity($2)); }
  | K_CURRENTDEN '(' int_number int_number ')' ';'
      { LEF_DO(lefLayerCurrentPoint($3, $4)); }
  | K_CURRENTDEN K_PWL
      { lefLayerPointsFor(&lefiLayer::setCurrentPoint); }
    '(' layer_points ')' ';'
      { LEF_DO(lefLayerCurrentPwlEnd()); }
  | K_ACCURRENTDENSITY layer_current_kind
      { LEF_DO(lefLayerAcDensity($2)); }
    layer_ac_density
  | K_DCCURRENTDENSITY K_AVERAGE layer_dc_density
  | K_ANTENNALENGTHFACTOR int_number ';'
      { LEF_DO(lefLayerAntennaLength($2)); }
  | layer_antenna_number
      { LEF_DO(lefLayerAntenna(static_cast<lefLayerAntennaRule>($1))); }
    int_number ';'
      { lefLayerAntennaValue($3); }
  | layer_antenna_value_kind
      { LEF_DO(lefLayerAntenna(static_cast<lefLayerAntennaRule>($1))); }
    layer_antenna_value ';'
  | layer_antenna_factor
      { LEF_DO(lefLayerAntenna(static_cast<lefLayerAntennaRule>($1))); }
    int_number
      { lefLayerAntennaValue($3); }
    layer_diffuse_only ';'
  | K_ANTENNAMODEL layer_oxide ';'
      { LEF_DO(lefLayerAntennaModel($2)); }
  | K_ANTENNACUMROUTINGPLUSCUT ';'
      { LEF_DO(lefLayerCumRoutingPlusCut()); }
  | K_ANTENNAGATEPLUSDIFF int_number ';'
      { LEF_DO(lefLayerGatePlusDiff($2)); }
  | K_ANTENNAAREAMINUSDIFF int_number ';'
      { LEF_DO(lefLayerAreaMinusDiff($2)); }
  | K_ANTENNAAREADIFFREDUCEPWL '(' pt pt
      { LEF_DO(lefLayerAreaDiffReduceStart($3.x, $3.y, $4.x, $4.y)); }
    layer_pwl_points ')' ';'
      { LEF_DO(lefLayerAreaDiffReduceEnd()); }
  | K_PROPERTY
      { lefNameMode(10000000); }
    layer_properties ';'
      { lefNameMode(0); }
  ;

layer_type: K_ROUTING { $$ = "ROUTING"; }
  | K_CUT { $$ = "CUT"; }
  | K_OVERLAP { $$ = "OVERLAP"; }
  | K_MASTERSLICE { $$ = "MASTERSLICE"; }
  | K_VIRTUAL { $$ = "VIRTUAL"; }
  | K_IMPLANT { $$ = "IMPLANT"; }
  ;

layer_direction: K_HORIZONTAL { $$ = "HORIZONTAL"; }
  | K_VERTICAL { $$ = "VERTICAL"; }
  | K_DIAG45 { $$ = "DIAG45"; }
  | K_DIAG135 { $$ = "DIAG135"; }
  ;

/* ( num num ) { ( num num ) } of the RPERSQ, CPERSQDIST and CURRENTDEN PWL lists. */
layer_points: layer_point
  | layer_points layer_point
  ;

layer_point: '(' int_number int_number ')'
      { lefLayerPoint($2, $3); }
  ;

layer_enclosed_area_width: %empty
  | K_WIDTH int_number
      { lefLayerSet(&lefiLayer::addMinenclosedareaWidth, $2); }
  ;

layer_minstep_options: %empty
  | layer_minstep_options layer_minstep_option
  ;

layer_minstep_option: K_INSIDECORNER
      { lefLayerMinstepType("INSIDECORNER"); }
  | K_OUTSIDECORNER
      { lefLayerMinstepType("OUTSIDECORNER"); }
  | K_STEP
      { lefLayerMinstepType("STEP"); }
  | K_LENGTHSUM int_number
      { lefLayerSet(&lefiLayer::addMinstepLengthsum, $2); }
  | K_MAXEDGES int_number
      { LEF_DO(lefLayerMinstepMaxedges($2)); }
  ;

layer_minsize_points: pt
      { lefLayerMinSizeFirst($1.x, $1.y); }
  | layer_minsize_points pt
      { lefLayerMinSizePoint($2.x, $2.y); }
  ;

layer_minimumcut_within: %empty
  | K_WITHIN int_number
      { LEF_DO(lefLayerMinimumCutWithin($2)); }
  ;

layer_minimumcut_connection: %empty
  | K_FROMABOVE
      { LEF_DO(lefLayerMinimumCutConnection("FROMABOVE")); }
  | K_FROMBELOW
      { LEF_DO(lefLayerMinimumCutConnection("FROMBELOW")); }
  ;

layer_minimumcut_length: %empty
  | K_LENGTH int_number K_WITHIN int_number
      { LEF_DO(lefLayerMinimumCutLength($2, $4)); }
  ;

layer_spacing_keywords: %empty
  | layer_spacing_keywords layer_spacing_keyword
  ;

layer_spacing_keyword: K_CENTERTOCENTER
      { LEF_DO(lefLayerCenterToCenter()); }
  | K_SAMENET
      { LEF_DO(lefLayerSamenet()); }
    layer_pg_only
      { LEF_DO(lefLayerSamenetEnd()); }
  | K_PARALLELOVERLAP
      { LEF_DO(lefLayerParallelOverlap()); }
  ;

layer_pg_only: %empty
  | K_PGONLY
      { lefLayerCall(&lefiLayer::setSpacingSamenetPGonly); }
  ;

layer_spacing_option: %empty
  | K_LAYER { lefNameMode(1); } STRING
      { LEF_DO(lefLayerSpacingName($3)); }
    layer_spacing_stack
  | K_ADJACENTCUTS int_number K_WITHIN int_number
      { LEF_DO(lefLayerAdjacentCuts($2, $4)); }
    layer_except_same_pg_net
  | K_AREA NUMBER
      { LEF_DO(lefLayerSpacingArea($2)); }
  | K_RANGE int_number int_number
      { lefLayerSetXY(&lefiLayer::setSpacingRange, $2, $3); }
    layer_range_option
  | K_LENGTHTHRESHOLD int_number
      { lefLayerSet(&lefiLayer::setSpacingLength, $2); }
    layer_length_threshold_range
  | K_ENDOFLINE int_number K_WITHIN int_number
      { lefLayerSetXY(&lefiLayer::setSpacingEol, $2, $4); }
    layer_parallel_edge
      { LEF_DO(lefLayerEndOfLineEnd()); }
  | K_NOTCHLENGTH int_number
      { LEF_DO(lefLayerNotchLength($2)); }
  | K_ENDOFNOTCHWIDTH int_number K_NOTCHSPACING int_number K_NOTCHLENGTH int_number
      { LEF_DO(lefLayerEndOfNotchWidth($2, $4, $6)); }
  ;

layer_spacing_stack: %empty
  | K_STACK
      { lefLayerCall(&lefiLayer::setSpacingLayerStack); }
  ;

layer_except_same_pg_net: %empty
  | K_EXCEPTSAMEPGNET
      { LEF_DO(lefLayerExceptSamePgNet()); }
  ;

layer_range_option: %empty
  | K_USELENGTHTHRESHOLD
      { lefLayerCall(&lefiLayer::setSpacingRangeUseLength); }
  | K_INFLUENCE int_number layer_influence_range
      { lefLayerRangeInfluence($2, $3.x, $3.y); }
  | K_RANGE int_number int_number
      { lefLayerSetXY(&lefiLayer::setSpacingRangeRange, $2, $3); }
  ;

layer_influence_range: %empty
      { $$.x = -1; $$.y = -1; }
  | K_RANGE int_number int_number
      { $$.x = $2; $$.y = $3; }
  ;

layer_length_threshold_range: %empty
  | K_RANGE int_number int_number
      { lefLayerSetXY(&lefiLayer::setSpacingLengthRange, $2, $3); }
  ;

layer_parallel_edge: %empty
  | K_PARALLELEDGE int_number K_WITHIN int_number
      { lefLayerSetXY(&lefiLayer::setSpacingParSW, $2, $4); }
    layer_two_edges
  ;

layer_two_edges: %empty
  | K_TWOEDGES
      { lefLayerCall(&lefiLayer::setSpacingParTwoEdges); }
  ;

layer_orthogonal_pairs: K_WITHIN int_number K_SPACING int_number
      { lefLayerOrthogonal(1, $2, $4); }
  | layer_orthogonal_pairs K_WITHIN int_number K_SPACING int_number
      { lefLayerOrthogonal(0, $3, $5); }
  ;

layer_spacing_table_start: %empty
      { LEF_DO(lefLayerSpacingTable()); }
  ;

layer_spacing_table: K_PARALLELRUNLENGTH int_number
      { LEF_DO(lefLayerParallelFirstLength($2)); }
    layer_numbers
      { lefLayerParallelLengthsEnd(); }
    layer_parallel_rows
  | K_TWOWIDTHS
      { lefLayerTableRowsStart(); }
    layer_two_widths_rows
      { LEF_DO(lefLayerTwoWidthsEnd()); }
  | K_INFLUENCE
      { lefLayerTableRowsStart(); }
    layer_influence_rows
  ;

/* The numbers of a table row or list, collected by the layer. */
layer_numbers: %empty
  | layer_numbers int_number
      { lefLayerTableNumber($2); }
  ;

layer_plain_numbers: %empty
  | layer_plain_numbers NUMBER
      { lefLayerTableNumber($2); }
  ;

layer_parallel_rows: layer_parallel_row
  | layer_parallel_rows layer_parallel_row
  ;

layer_parallel_row: K_WIDTH int_number
      { lefLayerSet(&lefiLayer::addSpParallelWidth, $2); }
    layer_numbers
      { LEF_DO(lefLayerParallelRowEnd()); }
  ;

layer_two_widths_rows: layer_two_widths_row
  | layer_two_widths_rows layer_two_widths_row
  ;

layer_two_widths_row: K_WIDTH int_number layer_prl int_number
      { lefLayerTableNumber($4); }
    layer_numbers
      { LEF_DO(lefLayerTwoWidthsRow($2, $3)); }
  ;

layer_prl: %empty
      { $$ = lefLayerTwoWidthsPrl(0, -1); }
  | K_PRL int_number
      { $$ = lefLayerTwoWidthsPrl(1, $2); }
  ;

layer_influence_rows: layer_influence_row
  | layer_influence_rows layer_influence_row
  ;

layer_influence_row: K_WIDTH int_number K_WITHIN int_number K_SPACING int_number
      { LEF_DO(lefLayerInfluence($2, $4, $6)); }
  ;

layer_long_array: %empty
  | K_LONGARRAY
      { lefLayerCall(&lefiLayer::setArraySpacingLongArray); }
  ;

layer_array_width: %empty
  | K_WIDTH int_number
      { lefLayerSet(&lefiLayer::setArraySpacingWidth, $2); }
  ;

layer_array_cuts: %empty
  | layer_array_cuts K_ARRAYCUTS int_number K_SPACING int_number
      { lefLayerArrayCuts($3, $5); }
  ;

layer_enclosure_rule: %empty { $$ = "NULL"; }
  | K_ABOVE { $$ = "ABOVE"; }
  | K_BELOW { $$ = "BELOW"; }
  ;

layer_enclosure_option: %empty
  | K_WIDTH int_number
      { lefLayerSet(&lefiLayer::addEnclosureWidth, $2); }
    layer_except_extra_cut
  | K_LENGTH int_number
      { LEF_DO(lefLayerEnclosureLength($2)); }
  ;

layer_except_extra_cut: %empty
  | K_EXCEPTEXTRACUT int_number
      { LEF_DO(lefLayerEnclosureExceptExtraCut($2)); }
  ;

layer_prefer_enclosure_width: %empty
  | K_WIDTH int_number
      { lefLayerSet(&lefiLayer::addPreferEnclosureWidth, $2); }
  ;

layer_current_kind: K_PEAK { $$ = "PEAK"; }
  | K_AVERAGE { $$ = "AVERAGE"; }
  | K_RMS { $$ = "RMS"; }
  ;

layer_ac_density: int_number ';'
      { lefLayerSet(&lefiLayer::setAcOneEntry, $1); }
  | K_FREQUENCY NUMBER
      { lefLayerTableNumber($2); }
    layer_plain_numbers ';'
      { lefLayerCall(&lefiLayer::addAcFrequency); }
    layer_ac_cut_areas_or_widths K_TABLEENTRIES NUMBER
      { lefLayerTableNumber($9); }
    layer_plain_numbers ';'
      { lefLayerCall(&lefiLayer::addAcTableEntry); }
  ;

layer_ac_cut_areas_or_widths: %empty
  | K_CUTAREA NUMBER
      { LEF_DO(lefLayerAcFirstCutArea($2)); }
    layer_plain_numbers ';'
      { lefLayerCall(&lefiLayer::addAcCutarea); }
  | K_WIDTH int_number
      { LEF_DO(lefLayerAcFirstWidth($2)); }
    layer_numbers ';'
      { lefLayerCall(&lefiLayer::addAcWidth); }
  ;

layer_dc_density: int_number ';'
      { LEF_DO(lefLayerDcOneEntry($1)); }
  | K_CUTAREA NUMBER
      { LEF_DO(lefLayerDcFirstCutArea($2)); }
    layer_plain_numbers ';'
      { lefLayerCall(&lefiLayer::addDcCutarea); }
    layer_dc_table_entries
  | K_WIDTH int_number
      { LEF_DO(lefLayerDcFirstWidth($2)); }
    layer_numbers ';'
      { lefLayerCall(&lefiLayer::addDcWidth); }
    layer_dc_table_entries
  ;

layer_dc_table_entries: K_TABLEENTRIES int_number
      { lefLayerTableNumber($2); }
    layer_numbers ';'
      { lefLayerCall(&lefiLayer::addDcTableEntry); }
  ;

layer_antenna_number: K_ANTENNAAREARATIO { $$ = lefLayerAntennaAreaRatioRule; }
  | K_ANTENNACUMAREARATIO { $$ = lefLayerAntennaCumAreaRatioRule; }
  | K_ANTENNASIDEAREARATIO { $$ = lefLayerAntennaSideAreaRatioRule; }
  | K_ANTENNACUMSIDEAREARATIO { $$ = lefLayerAntennaCumSideAreaRatioRule; }
  ;

layer_antenna_value_kind: K_ANTENNADIFFAREARATIO { $$ = lefLayerAntennaDiffAreaRatioRule; }
  | K_ANTENNACUMDIFFAREARATIO { $$ = lefLayerAntennaCumDiffAreaRatioRule; }
  | K_ANTENNADIFFSIDEAREARATIO { $$ = lefLayerAntennaDiffSideAreaRatioRule; }
  | K_ANTENNACUMDIFFSIDEAREARATIO { $$ = lefLayerAntennaCumDiffSideAreaRatioRule; }
  ;

layer_antenna_factor: K_ANTENNAAREAFACTOR { $$ = lefLayerAntennaAreaFactorRule; }
  | K_ANTENNASIDEAREAFACTOR { $$ = lefLayerAntennaSideAreaFactorRule; }
  ;

/* num, or PWL ( pt pt { pt } ). */
layer_antenna_value: int_number
      { lefLayerAntennaValue($1); }
  | K_PWL '(' pt pt
      { lefLayerPwlStart($3.x, $3.y, $4.x, $4.y); }
    layer_pwl_points ')'
      { lefLayerPwlEnd(); }
  ;

layer_pwl_points: %empty
  | layer_pwl_points pt
      { lefLayerPwlPoint($2.x, $2.y); }
  ;

layer_diffuse_only: %empty
  | K_DIFFUSEONLY
      { LEF_DO(lefLayerDiffuseOnly()); }
  ;

layer_oxide: K_OXIDE1 { $$ = 1; }
  | K_OXIDE2 { $$ = 2; }
  | K_OXIDE3 { $$ = 3; }
  | K_OXIDE4 { $$ = 4; }
  ;

/* name value pairs; every token up to the ';' is read as a name or a number. */
layer_properties: layer_property
  | layer_properties layer_property
  ;

layer_property: STRING STRING
      { lefLayerProperty($1, $2); }
  | STRING QSTRING
      { lefLayerProperty($1, $2); }
  | STRING NUMBER
      { lefLayerNumberProperty($1, $2); }
  ;

/* Phrases shared by several statements. */

/* A point: num num, or ( num num ). */
pt: int_number int_number
      { $$.x = $1; $$.y = $2; }
  | '(' int_number int_number ')'
      { $$.x = $2; $$.y = $3; }
  ;

/* Point lists fill the geometry list being collected: the first point starts
 * the list, each further one is appended. A polygon has at least three. */
point_list: point_list_first point_list_rest
  ;

polygon_points: point_list_first point_list_next point_list_next point_list_rest
  ;

point_list_first: pt
      { lefPointListStart($1.x, $1.y); }
  ;

point_list_next: pt
      { lefPointListAdd($1.x, $1.y); }
  ;

point_list_rest: %empty
  | point_list_rest point_list_next
  ;

/* FOREIGN with the cell name read as a name whatever it spells. */
foreign_phrase: K_FOREIGN
      { lefPlainNameMode(); }
    STRING
      { $$ = $3; }
  ;

/* The sixteen orientation keywords onto their codes 0 to 7. */
orientation: K_N { $$ = 0; }
  | K_W { $$ = 1; }
  | K_S { $$ = 2; }
  | K_E { $$ = 3; }
  | K_FN { $$ = 4; }
  | K_FW { $$ = 5; }
  | K_FS { $$ = 6; }
  | K_FE { $$ = 7; }
  | K_R0 { $$ = 0; }
  | K_R90 { $$ = 1; }
  | K_R180 { $$ = 2; }
  | K_R270 { $$ = 3; }
  | K_MY { $$ = 4; }
  | K_MYR90 { $$ = 5; }
  | K_MX { $$ = 6; }
  | K_MXR90 { $$ = 7; }
  ;

/* [ MASK num ]: the mask number, 0 when absent. */
mask_prefix: %empty { $$ = 0; }
  | K_MASK int_number { $$ = lefMaskNumber($2); }
  ;

/* Property pairs of VIA, VIARULE and NONDEFAULTRULE: they go to the object of
 * the statement in progress. */
property_pairs: property_pair
  | property_pairs property_pair
  ;

property_pair: STRING NUMBER
      { lefPropertyNumber($1, $2); }
  | STRING STRING
      { lefPropertyText($1, $2); }
  | STRING QSTRING
      { lefPropertyText($1, $2); }
  ;

/* VIA: a fixed via of layers and shapes, or one generated from a via rule. */
via_statement: via_start via_body K_END
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefViaEnd($5)); }
  ;

via_start: K_VIA
      { lefPlainNameMode(); }
    STRING via_kind
      { lefViaStart($3, $4); }
  ;

via_kind: %empty { $$ = 0; }
  | K_DEFAULT { $$ = 1; }
  | K_GENERATED { $$ = 2; }
  ;

via_body: via_generated
  | via_items
  ;

via_items: via_item
  | via_items via_item
  ;

via_item: foreign_phrase ';'
      { LEF_DO(lefViaForeign($1, 0, 0, 0, -1)); }
  | foreign_phrase pt ';'
      { LEF_DO(lefViaForeign($1, 1, $2.x, $2.y, -1)); }
  | foreign_phrase pt orientation ';'
      { LEF_DO(lefViaForeign($1, 1, $2.x, $2.y, $3)); }
  | foreign_phrase orientation ';'
      { LEF_DO(lefViaForeign($1, 0, 0, 0, $2)); }
  | via_layer via_shapes
  | K_RESISTANCE int_number ';'
      { lefViaResistance($2); }
  | K_PROPERTY
      { lefPropertiesStart(1000000); }
    property_pairs ';'
      { lefPropertiesEnd(); }
  | K_TOPOFSTACKONLY
      { LEF_DO(lefViaTopOfStack()); }
  ;

via_layer: K_LAYER
      { lefPlainNameMode(); }
    STRING ';'
      { lefViaLayer($3); }
  ;

via_shapes: %empty
  | via_shapes via_shape
  ;

via_shape: K_RECT mask_prefix pt pt ';'
      { LEF_DO(lefViaRect($2, $3.x, $3.y, $4.x, $4.y)); }
  | K_POLYGON mask_prefix
      { lefViaPolygonStart(); }
    polygon_points ';'
      { LEF_DO(lefViaPolygonEnd($2)); }
  ;

via_generated: K_VIARULE
      { lefPlainNameMode(); }
    STRING ';'
    K_CUTSIZE int_number int_number ';'
    K_LAYERS
      { lefViaLayersNameMode(); }
    STRING STRING STRING ';'
    K_CUTSPACING int_number int_number ';'
    K_ENCLOSURE int_number int_number int_number int_number ';'
      { LEF_DO(lefViaGenerated($3, $6, $7, $11, $12, $13, $16, $17, $20, $21, $22, $23)); }
    via_generated_options
  ;

via_generated_options: %empty
  | via_generated_options via_generated_option
  ;

via_generated_option: K_ROWCOL int_number int_number ';'
      { lefViaRowCol($2, $3); }
  | K_ORIGIN int_number int_number ';'
      { lefViaOrigin($2, $3); }
  | K_OFFSET int_number int_number int_number int_number ';'
      { lefViaOffset($2, $3, $4, $5); }
  | K_PATTERN
      { lefPlainNameMode(); }
    STRING ';'
      { lefViaPattern($3); }
  ;

/* VIARULE: a fixed rule naming its vias, or a VIARULE GENERATE rule. */
viarule_statement: viarule_start viarule_layer viarule_layers viarule_vias viarule_properties viarule_end
  | viarule_start K_GENERATE viarule_default
      { lefViaRuleGenerate(); }
    viarule_layer viarule_layers viarule_properties viarule_end
  ;

viarule_start: K_VIARULE
      { lefPlainNameMode(); }
    STRING
      { lefViaRuleStart($3); }
  ;

viarule_default: %empty
  | K_DEFAULT
      { LEF_DO(lefViaRuleDefault()); }
  ;

viarule_layers: %empty
  | viarule_layers viarule_layer
  ;

viarule_layer: viarule_layer_name viarule_layer_items
      { LEF_DO(lefViaRuleLayerEnd()); }
  ;

viarule_layer_name: K_LAYER
      { lefPlainNameMode(); }
    STRING ';'
      { lefViaRuleLayer($3); }
  ;

viarule_layer_items: %empty
  | viarule_layer_items viarule_layer_item
  ;

viarule_layer_item: K_DIRECTION K_HORIZONTAL ';'
      { LEF_DO(lefViaRuleDirection(true)); }
  | K_DIRECTION K_VERTICAL ';'
      { LEF_DO(lefViaRuleDirection(false)); }
  | K_ENCLOSURE int_number int_number ';'
      { LEF_DO(lefViaRuleEnclosure($2, $3)); }
  | K_WIDTH int_number K_TO int_number ';'
      { lefViaRuleWidth($2, $4); }
  | K_RECT pt pt ';'
      { lefViaRuleRect($2.x, $2.y, $3.x, $3.y); }
  | K_SPACING int_number K_BY int_number ';'
      { lefViaRuleSpacing($2, $4); }
  | K_RESISTANCE int_number ';'
      { lefViaRuleResistance($2); }
  | K_OVERHANG int_number ';'
      { LEF_DO(lefViaRuleOverhang($2)); }
  | K_METALOVERHANG int_number ';'
      { LEF_DO(lefViaRuleMetalOverhang($2)); }
  ;

viarule_vias: %empty
  | viarule_vias K_VIA
      { lefPlainNameMode(); }
    STRING ';'
      { lefViaRuleVia($4); }
  ;

/* PROPERTY lists and bare pairs, of VIARULE and NONDEFAULTRULE. */
viarule_properties: %empty
  | viarule_properties rule_property
  ;

rule_property: K_PROPERTY
      { lefPropertiesStart(10000000); }
    property_pairs ';'
      { lefPropertiesEnd(); }
  | property_pair
  ;

viarule_end: K_END
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefViaRuleEnd($3)); }
  ;

/* NONDEFAULTRULE: layers, vias, SAMENET spacings, via usage, minimum cuts and
 * properties; END with the rule's name, read as a name whatever it spells, or
 * END alone. */
nondefault_statement: nondefault_start nondefault_hardspacing nondefault_items K_END
      { lefNonDefaultEndNameMode(); }
    nondefault_end_name
      { LEF_DO(lefNonDefaultEnd($6)); }
  ;

nondefault_start: K_NONDEFAULTRULE
      { lefPlainNameMode(); }
    STRING
      { lefNonDefaultStart($3); }
  ;

nondefault_hardspacing: %empty
  | K_HARDSPACING ';'
      { LEF_DO(lefNonDefaultHardSpacing()); }
  ;

nondefault_end_name: %empty { $$ = nullptr; }
  | STRING { $$ = $1; }
  ;

nondefault_items: %empty
  | nondefault_items nondefault_item
  ;

nondefault_item: nondefault_layer
  | via_statement
  | spacing_section
  | K_USEVIA STRING ';'
      { LEF_DO(lefNonDefaultUseVia($2)); }
  | K_USEVIARULE STRING ';'
      { LEF_DO(lefNonDefaultUseViaRule($2)); }
  | K_MINCUTS STRING int_number ';'
      { LEF_DO(lefNonDefaultMinCuts($2, $3)); }
  | rule_property
  ;

nondefault_layer: K_LAYER
      { lefPlainNameMode(); }
    STRING
      { lefNonDefaultLayer($3); }
    K_WIDTH int_number ';'
      { lefNonDefaultWidth($6); }
    nondefault_layer_items K_END
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefNonDefaultLayerEnd($12)); }
  ;

nondefault_layer_items: %empty
  | nondefault_layer_items nondefault_layer_item
  ;

nondefault_layer_item: K_SPACING int_number ';'
      { lefNonDefaultLayerSpacing($2); }
  | K_WIREEXTENSION int_number ';'
      { lefNonDefaultWireExtension($2); }
  | K_RESISTANCE K_RPERSQ int_number ';'
      { LEF_DO(lefNonDefaultResistance($3)); }
  | K_CAPACITANCE K_CPERSQDIST int_number ';'
      { LEF_DO(lefNonDefaultCapacitance($3)); }
  | K_EDGECAPACITANCE int_number ';'
      { LEF_DO(lefNonDefaultEdgeCap($2)); }
  | K_DIAGWIDTH int_number ';'
      { LEF_DO(lefNonDefaultDiagWidth($2)); }
  ;

/* SPACING ... END SPACING, at file level and inside a NONDEFAULTRULE. */
spacing_section: K_SPACING
      { LEF_DO(lefSpacingBegin()); }
    spacing_entries K_END K_SPACING
      { LEF_DO(lefSpacingEnd()); }
  ;

spacing_entries: %empty
  | spacing_entries spacing_entry
  ;

spacing_entry: K_SAMENET
      { lefSpacingSamenet(); }
    STRING STRING int_number spacing_stack ';'
      { LEF_DO(lefSpacingEntry($3, $4, $5, $6)); }
  ;

spacing_stack: %empty { $$ = 0; }
  | K_STACK { $$ = 1; }
  ;

maxviastack_statement: K_MAXVIASTACK int_number ';'
      { LEF_DO(lefMaxViaStack($2, nullptr, nullptr)); }
  | K_MAXVIASTACK int_number K_RANGE
      { lefNameMode(2); }
    STRING STRING ';'
      { LEF_DO(lefMaxViaStack($2, $5, $6)); }
  ;

irdrop_statement: K_IRDROP
      { LEF_DO(lefIRDropBegin()); }
    irdrop_tables K_END K_IRDROP
      { LEF_DO(lefIRDropEnd()); }
  ;

irdrop_tables: %empty
  | irdrop_tables irdrop_table
  ;

irdrop_table: K_TABLE STRING
      { lefIRDropTable($2); }
    irdrop_values ';'
      { LEF_DO(lefIRDropTableEnd()); }
  ;

irdrop_values: %empty
  | irdrop_values int_number int_number
      { lefIRDropValues($2, $3); }
  ;

minfeature_statement: K_MINFEATURE int_number int_number ';'
      { LEF_DO(lefMinFeature($2, $3)); }
  ;

dielectric_statement: K_DIELECTRIC int_number ';'
      { LEF_DO(lefDielectric($2)); }
  ;

/* Statements whose bodies are not parsed yet: their blocks are matched by
 * their END lines and their contents accepted as words, so files using them
 * read through. No callback is called for them. */
pending_statement: K_SITE pending_name pending_body pending_end_name
  | K_MACRO pending_name pending_macro_body pending_end_name
  | K_ARRAY pending_name pending_array_body pending_end_name
  | K_PROPERTYDEFINITIONS pending_body K_END K_PROPERTYDEFINITIONS
  | K_NOISETABLE pending_body K_END K_NOISETABLE
  | K_CORRECTIONTABLE pending_body K_END K_CORRECTIONTABLE
  | K_UNIVERSALNOISEMARGIN pending_words ';'
  | K_EDGERATETHRESHOLD1 pending_words ';'
  | K_EDGERATETHRESHOLD2 pending_words ';'
  | K_EDGERATESCALEFACTOR pending_words ';'
  | K_INPUTPINANTENNASIZE pending_words ';'
  | K_OUTPUTPINANTENNASIZE pending_words ';'
  | K_INOUTPINANTENNASIZE pending_words ';'
  | K_ANTENNAINPUTGATEAREA pending_words ';'
  | K_ANTENNAINOUTDIFFAREA pending_words ';'
  | K_ANTENNAOUTPUTDIFFAREA pending_words ';'
  | K_MESSAGE pending_words ';'
  | K_CREATEFILE pending_words ';'
  ;

pending_name: { lefNameMode(1); } STRING
  ;

pending_end_name: K_END { lefNameMode(1); } STRING
  ;

pending_words: %empty
  | pending_words pending_word
  ;

pending_body: %empty
  | pending_body pending_item
  ;

pending_item: pending_word | ';' | K_LAYER | K_VIA | K_SPACING | K_PIN | K_OBS
  | K_DENSITY | K_TIMING | K_PORT | K_FLOORPLAN
  ;

pending_macro_body: %empty
  | pending_macro_body pending_macro_item
  ;

pending_macro_item: pending_word | ';' | K_LAYER | K_VIA | K_SPACING | K_PORT | K_FLOORPLAN
  | K_PIN pending_name pending_pin_body pending_end_name
  | K_OBS pending_body K_END
  | K_DENSITY pending_body K_END
  | K_TIMING pending_body K_END K_TIMING
  ;

pending_pin_body: %empty
  | pending_pin_body pending_pin_item
  ;

pending_pin_item: pending_word | ';' | K_LAYER | K_VIA | K_SPACING | K_OBS | K_DENSITY
  | K_TIMING | K_FLOORPLAN
  | K_PORT pending_body K_END
  ;

pending_array_body: %empty
  | pending_array_body pending_array_item
  ;

pending_array_item: pending_word | ';' | K_LAYER | K_VIA | K_SPACING | K_PIN | K_OBS
  | K_DENSITY | K_TIMING | K_PORT
  | K_FLOORPLAN pending_name pending_body pending_end_name
  ;

/* Every token but END, the block keywords above, HISTORY and BEGINEXT. */
pending_word:
   K_ABOVE | K_ABUT | K_ABUTMENT | K_ACCURRENTDENSITY | K_ACTIVE | K_ADJACENTCUTS
  | K_ANALOG | K_AND | K_ANTENNAAREADIFFREDUCEPWL | K_ANTENNAAREAFACTOR | K_ANTENNAAREAMINUSDIFF | K_ANTENNAAREARATIO
  | K_ANTENNACELL | K_ANTENNACUMAREARATIO | K_ANTENNACUMDIFFAREARATIO | K_ANTENNACUMDIFFSIDEAREARATIO | K_ANTENNACUMROUTINGPLUSCUT | K_ANTENNACUMSIDEAREARATIO
  | K_ANTENNADIFFAREA | K_ANTENNADIFFAREARATIO | K_ANTENNADIFFSIDEAREARATIO | K_ANTENNAGATEAREA | K_ANTENNAGATEPLUSDIFF | K_ANTENNAINOUTDIFFAREA
  | K_ANTENNAINPUTGATEAREA | K_ANTENNALENGTHFACTOR | K_ANTENNAMAXAREACAR | K_ANTENNAMAXCUTCAR | K_ANTENNAMAXSIDEAREACAR | K_ANTENNAMETALAREA
  | K_ANTENNAMETALLENGTH | K_ANTENNAMODEL | K_ANTENNAOUTPUTDIFFAREA | K_ANTENNAPARTIALCUTAREA | K_ANTENNAPARTIALMETALAREA | K_ANTENNAPARTIALMETALSIDEAREA
  | K_ANTENNASIDEAREAFACTOR | K_ANTENNASIDEAREARATIO | K_ANTENNASIZE | K_ANYEDGE | K_AREA | K_AREAIO
  | K_ARRAY | K_ARRAYCUTS | K_ARRAYSPACING | K_AVERAGE | K_BELOW | K_BLACKBOX
  | K_BLOCK | K_BOTTOMLEFT | K_BOTTOMRIGHT | K_BUFFER | K_BUMP | K_BUSBITCHARS
  | K_BY | K_CANNOTOCCUPY | K_CANPLACE | K_CAPACITANCE | K_CAPMULTIPLIER | K_CENTERTOCENTER
  | K_CLASS | K_CLEARANCEMEASURE | K_CLOCK | K_CLOCKTYPE | K_CLOSEFILE | K_COLUMNMAJOR
  | K_COMPONENTPIN | K_CORE | K_CORNER | K_CORRECTIONFACTOR | K_CORRECTIONTABLE | K_COVER
  | K_CPERSQDIST | K_CREATEFILE | K_CURRENT | K_CURRENTDEN | K_CURRENTSOURCE | K_CUT
  | K_CUTAREA | K_CUTSIZE | K_CUTSPACING | K_DATA | K_DATABASE | K_DCCURRENTDENSITY
  | K_DEFAULT | K_DEFAULTCAP | K_DEFINE | K_DEFINEB | K_DEFINES | K_DELAY
  | K_DENSITYCHECKSTEP | K_DENSITYCHECKWINDOW | K_DESIGNRULEWIDTH | K_DIAG135 | K_DIAG45 | K_DIAGMINEDGELENGTH
  | K_DIAGPITCH | K_DIAGSPACING | K_DIAGWIDTH | K_DIELECTRIC | K_DIFFUSEONLY | K_DIRECTION
  | K_DIVIDERCHAR | K_DO | K_E | K_EDGECAPACITANCE | K_EDGERATE | K_EDGERATESCALEFACTOR
  | K_EDGERATETHRESHOLD1 | K_EDGERATETHRESHOLD2 | K_EEQ | K_ELSE | K_ENCLOSURE | K_ENDCAP
  | K_ENDEXT | K_ENDOFLINE | K_ENDOFNOTCHWIDTH | K_ERROR | K_EUCLIDEAN | K_EXCEPTEXTRACUT
  | K_EXCEPTPGNET | K_EXCEPTSAMEPGNET | K_EXTENSION | K_FALL | K_FALLCS | K_FALLRS
  | K_FALLSATCUR | K_FALLSATT1 | K_FALLSLEWLIMIT | K_FALLT0 | K_FALLTHRESH | K_FALLVOLTAGETHRESHOLD
  | K_FALSE | K_FATALERROR | K_FE | K_FEEDTHRU | K_FILLACTIVESPACING | K_FIXED
  | K_FIXEDMASK | K_FLIP | K_FN | K_FOREIGN | K_FREQUENCY | K_FROMABOVE
  | K_FROMBELOW | K_FROMPIN | K_FS | K_FUNCTION | K_FW | K_GCELLGRID
  | K_GENERATE | K_GENERATED | K_GENERATOR | K_GROUND | K_GROUNDSENSITIVITY | K_HARDSPACING
  | K_HEIGHT | K_HOLD | K_HORIZONTAL | K_IF | K_IMPLANT | K_INFLUENCE
  | K_INOUT | K_INOUTPINANTENNASIZE | K_INPUT | K_INPUTNOISEMARGIN | K_INPUTPINANTENNASIZE | K_INSIDECORNER
  | K_INTEGER | K_INTRINSIC | K_INVERT | K_INVERTER | K_IRDROP | K_ITERATE
  | K_IV_TABLES | K_LAYERS | K_LEAKAGE | K_LENGTH | K_LENGTHSUM | K_LENGTHTHRESHOLD
  | K_LEQ | K_LIBRARY | K_LONGARRAY | K_MACRO | K_MANUFACTURINGGRID | K_MASK
  | K_MASTERSLICE | K_MATCH | K_MAXADJACENTSLOTSPACING | K_MAXCOAXIALSLOTSPACING | K_MAXDELAY | K_MAXEDGES
  | K_MAXEDGESLOTSPACING | K_MAXIMUMDENSITY | K_MAXLOAD | K_MAXVIASTACK | K_MAXWIDTH | K_MAXXY
  | K_MEGAHERTZ | K_MESSAGE | K_METALOVERHANG | K_MICRONS | K_MILLIAMPS | K_MILLIWATTS
  | K_MINCUTS | K_MINENCLOSEDAREA | K_MINFEATURE | K_MINIMUMCUT | K_MINIMUMDENSITY | K_MINPINS
  | K_MINSIZE | K_MINSTEP | K_MINWIDTH | K_MPWH | K_MPWL | K_MUSTJOIN
  | K_MX | K_MXR90 | K_MY | K_MYR90 | K_N | K_NAMEMAPSTRING
  | K_NAMESCASESENSITIVE | K_NANOSECONDS | K_NEGEDGE | K_NETEXPR | K_NETS | K_NEW
  | K_NOISETABLE | K_NONDEFAULTRULE | K_NONE | K_NONINVERT | K_NONUNATE | K_NOTCHLENGTH
  | K_NOTCHSPACING | K_NOWIREEXTENSIONATPIN | K_OFF | K_OFFSET | K_OHMS | K_ON
  | K_OPENFILE | K_OR | K_ORIENT | K_ORIENTATION | K_ORIGIN | K_ORTHOGONAL
  | K_OUTPUT | K_OUTPUTNOISEMARGIN | K_OUTPUTPINANTENNASIZE | K_OUTPUTRESISTANCE | K_OUTSIDECORNER | K_OVERHANG
  | K_OVERLAP | K_OVERLAPS | K_OXIDE1 | K_OXIDE2 | K_OXIDE3 | K_OXIDE4
  | K_PAD | K_PARALLELEDGE | K_PARALLELOVERLAP | K_PARALLELRUNLENGTH | K_PATH | K_PATTERN
  | K_PEAK | K_PERIOD | K_PGONLY | K_PICOFARADS | K_PITCH | K_PLACED
  | K_POLYGON | K_POSEDGE | K_POST | K_POWER | K_PRE | K_PREFERENCLOSURE
  | K_PRL | K_PROPERTY | K_PROPERTYDEFINITIONS | K_PROTRUSIONWIDTH | K_PULLDOWNRES | K_PWL
  | K_R0 | K_R180 | K_R270 | K_R90 | K_RANGE | K_REAL
  | K_RECOVERY | K_RECT | K_RESISTANCE | K_RESISTIVE | K_RING | K_RISE
  | K_RISECS | K_RISERS | K_RISESATCUR | K_RISESATT1 | K_RISESLEWLIMIT | K_RISET0
  | K_RISETHRESH | K_RISEVOLTAGETHRESHOLD | K_RMS | K_ROUTING | K_ROWABUTSPACING | K_ROWCOL
  | K_ROWMAJOR | K_ROWMINSPACING | K_ROWPATTERN | K_RPERSQ | K_S | K_SAMENET
  | K_SCANUSE | K_SDFCOND | K_SDFCONDEND | K_SDFCONDSTART | K_SETUP | K_SHAPE
  | K_SHRINKAGE | K_SIGNAL | K_SITE | K_SIZE | K_SKEW | K_SLOTLENGTH
  | K_SLOTWIDTH | K_SLOTWIRELENGTH | K_SLOTWIREWIDTH | K_SOFT | K_SOURCE | K_SPACER
  | K_SPACINGTABLE | K_SPECIALNETS | K_SPLITWIREWIDTH | K_STABLE | K_STACK | K_START
  | K_STEP | K_STOP | K_STRING | K_STRUCTURE | K_SUPPLYSENSITIVITY | K_SYMMETRY
  | K_TABLE | K_TABLEAXIS | K_TABLEDIMENSION | K_TABLEENTRIES | K_TAPERRULE | K_THEN
  | K_THICKNESS | K_TIEHIGH | K_TIELOW | K_TIEOFFR | K_TIME | K_TO
  | K_TOPIN | K_TOPLEFT | K_TOPOFSTACKONLY | K_TOPRIGHT | K_TRACKS | K_TRANSITIONTIME
  | K_TRISTATE | K_TRUE | K_TWOEDGES | K_TWOWIDTHS | K_TYPE | K_UNATENESS
  | K_UNITS | K_UNIVERSALNOISEMARGIN | K_USE | K_USELENGTHTHRESHOLD | K_USEMINSPACING | K_USER
  | K_USEVIA | K_USEVIARULE | K_VARIABLE | K_VERSION | K_VERTICAL | K_VHI
  | K_VIARULE | K_VICTIMLENGTH | K_VICTIMNOISE | K_VIRTUAL | K_VLO | K_VOLTAGE
  | K_VOLTS | K_W | K_WARNING | K_WELLTAP | K_WIDTH | K_WIRECAP
  | K_WIREEXTENSION | K_WITHIN | K_X | K_Y | STRING | QSTRING
  | NUMBER | COMPARE_GE | COMPARE_LE | COMPARE_NE | '(' | ')'
  | '=' | '+' | '-' | '*' | '/' | '<'
  | '>' | ',' | ':' | '[' | ']' | '!'
  | '?'
  ;

%%

// The grammar's token names, for the test that keeps the keyword table and
// the token list equal.
const char* lefGrammarTokenName(int index) {
  return index >= 0 && index < YYNTOKENS ? yytname[index] : nullptr;
}

int lefGrammarTokenCount() { return YYNTOKENS; }

}  // namespace LefDefParser
