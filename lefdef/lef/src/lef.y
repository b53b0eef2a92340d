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

#include "lefDefineActions.hpp"
#include "lefFileActions.hpp"
#include "lefLayerActions.hpp"
#include "lefLibraryActions.hpp"
#include "lefMacroActions.hpp"
#include "lefPinActions.hpp"
#include "lefPhraseActions.hpp"
#include "lefRuleActions.hpp"
#include "lefViaActions.hpp"
#include "lefTokenizer.hpp"

// The first 10,000 entries live in the parse call; growth doubles up to 300,000.
#define YYINITDEPTH 10000
#define YYMAXDEPTH 300000
// Grown stacks belong to the read, so that an exception of a callback leaves
// none behind.
#define YYMALLOC lefParserStackAlloc
#define YYFREE lefParserStackFree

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

/* Binding of the expression operators, loosest first: an IF's ELSE branch
 * takes the longest expression; among booleans AND binds loosest, then OR,
 * then "<>"; arithmetic, with unary minus tightest. Comparisons need no
 * level: nothing but a boolean operator can follow one. */
%precedence K_IF
%left K_AND
%left K_OR
%left COMPARE_NE
%left '+' '-'
%left '*' '/'
%precedence UNARY_MINUS

%type <dval> int_number
%type <integer> on_or_off bool_expr compare_op
%type <dval> num_expr
%type <keyword> str_expr define_name
%type <keyword> min_spacing_object clearance_type
%type <keyword> layer_type layer_direction layer_enclosure_rule layer_current_kind
%type <integer> layer_oxide layer_antenna_number layer_antenna_value_kind layer_antenna_factor
%type <pt> layer_pt layer_influence_range
%type <dval> layer_prl
%type <pt> pt
%type <keyword> class_value pad_type core_type endcap_type pin_direction pin_use pin_shape
%type <keyword> rise_fall delay_kind unateness two_pin_trigger one_pin_trigger timing_edge xy_direction
%type <string> antenna_layer antenna_layer_opt
%type <integer> antenna_oxide propdef_kind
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
  | site_statement
  | macro_statement
  | array_statement
  | propdef_statement
  | noise_statement
  | antenna_statement
  | via_statement
  | viarule_statement
  | nondefault_statement
  | spacing_section
  | maxviastack_statement
  | irdrop_statement
  | minfeature_statement
  | dielectric_statement
  | layer_statement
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

/* The &DEFINE family with its expressions; allowed at file level and inside
 * ARRAY. Each statement ends at ";", at the end of the line, or where the
 * next statement begins. */
define_statement: K_DEFINE define_start define_name '=' num_expr define_end
      { LEF_DO(lefDefineNumber($3, $5)); }
  | K_DEFINES define_start define_name '=' str_expr define_end
      { LEF_DO(lefDefineString($3, $5)); }
  | K_DEFINEB define_start define_name '=' bool_expr define_end
      { LEF_DO(lefDefineBoolean($3, $5)); }
  | K_MESSAGE define_start define_name '=' str_expr define_end
      { LEF_DO(lefDefineIgnored()); }
  | K_CREATEFILE define_start define_name '=' str_expr define_end
      { LEF_DO(lefDefineIgnored()); }
  ;

define_start: %empty
      { lefDefineStart(); }
  ;

define_name: STRING
      { $$ = lefExpressionText($1); }
  ;

/* Without a terminator the line end of the next statement is white space again. */
define_end: ';' { lefDefineEnd(); }
  | '\n' { lefDefineEnd(); }
  | %empty { lefDefineEnd(); }
  ;

num_expr: int_number
  | num_expr '+' num_expr { $$ = $1 + $3; }
  | num_expr '-' num_expr { $$ = $1 - $3; }
  | num_expr '*' num_expr { $$ = $1 * $3; }
  | num_expr '/' num_expr { $$ = $1 / $3; }
  | '-' num_expr %prec UNARY_MINUS { $$ = -$2; }
  | '(' num_expr ')' { $$ = $2; }
  | K_IF bool_expr expr_then num_expr expr_else num_expr { $$ = $2 ? $4 : $6; }
  ;

str_expr: QSTRING
      { $$ = lefExpressionText($1); }
  | str_expr '+' str_expr
      { $$ = lefExpressionConcat($1, $3); }
  | '(' str_expr ')' { $$ = $2; }
  | K_IF bool_expr expr_then str_expr expr_else str_expr
      { $$ = lefExpressionChoice($2, $4, $6); }
  ;

bool_expr: num_expr compare_op num_expr
      { $$ = comp_num($1, $2, $3); }
  | str_expr compare_op str_expr
      { $$ = comp_str($1, $2, $3); }
  | num_expr K_AND num_expr { $$ = $1 != 0 && $3 != 0; }
  | num_expr K_OR num_expr { $$ = $1 != 0 || $3 != 0; }
  | str_expr K_AND str_expr { $$ = $1[0] != '\0' && $3[0] != '\0'; }
  | str_expr K_OR str_expr { $$ = $1[0] != '\0' || $3[0] != '\0'; }
  | bool_expr K_AND bool_expr { $$ = $1 && $3; }
  | bool_expr K_OR bool_expr { $$ = $1 || $3; }
  | bool_expr COMPARE_NE bool_expr { $$ = $1 != $3; }
  | '(' bool_expr ')' { $$ = $2; }
  | K_IF bool_expr expr_then bool_expr expr_else bool_expr { $$ = $2 ? $4 : $6; }
  | K_TRUE { $$ = 1; }
  | K_FALSE { $$ = 0; }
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

compare_op: '=' { $$ = lefCompareEqual; }
  | COMPARE_NE { $$ = lefCompareNotEqual; }
  | '<' { $$ = lefCompareLess; }
  | COMPARE_LE { $$ = lefCompareLessEqual; }
  | '>' { $$ = lefCompareGreater; }
  | COMPARE_GE { $$ = lefCompareGreaterEqual; }
  ;

expr_then: K_THEN
  | '\n' K_THEN
  ;

expr_else: K_ELSE
  | '\n' K_ELSE
  ;

/* SITE. */
site_statement: site_start site_options K_END
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefSiteEnd($5)); }
  ;

site_start: K_SITE
      { lefPlainNameMode(); }
    STRING
      { lefSiteBegin($3); }
  ;

site_options: %empty
  | site_options site_option
  ;

site_option: K_SIZE int_number K_BY int_number ';'
      { lefSiteSize($2, $4); }
  | K_CLASS K_PAD ';' { lefSiteClass("PAD"); }
  | K_CLASS K_CORE ';' { lefSiteClass("CORE"); }
  | K_CLASS K_VIRTUAL ';' { lefSiteClass("VIRTUAL"); }
  | K_SYMMETRY site_symmetries ';'
  | K_ROWPATTERN
      { lefPlainNameMode(); }
    site_row_patterns ';'
  ;

site_symmetries: %empty
  | site_symmetries K_X { lefSiteSymmetry(&lefiSite::setXSymmetry); }
  | site_symmetries K_Y { lefSiteSymmetry(&lefiSite::setYSymmetry); }
  | site_symmetries K_R90 { lefSiteSymmetry(&lefiSite::set90Symmetry); }
  ;

site_row_patterns: %empty
  | site_row_patterns STRING orientation
      { lefSiteRowPattern($2, $3); }
  ;

/* A site with its place and orientation, repeated by DO ... BY ... STEP
 * (MACRO and ARRAY). */
site_pattern: STRING int_number int_number orientation
      { lefSitePattern($1, $2, $3, $4, -1, -1, -1, -1); }
  | STRING int_number int_number orientation K_DO int_number K_BY int_number K_STEP int_number int_number
      { lefSitePattern($1, $2, $3, $4, $6, $8, $10, $11); }
  ;

/* MACRO. A syntax error anywhere inside drops the whole macro. */
macro_statement: macro_start macro_options K_END
      { LEF_DO(lefMacroOptionsDone()); }
    STRING
      { LEF_DO(lefMacroEnd($5)); }
  ;

macro_start: K_MACRO
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefMacroBegin($3)); }
  ;

macro_options: %empty
  | macro_options macro_option
  ;

macro_option: K_CLASS class_value ';'
      { LEF_DO(lefMacroClass($2)); }
  | K_FIXEDMASK ';'
      { LEF_DO(lefMacroFixedMask()); }
  | foreign_phrase ';'
      { LEF_DO(lefMacroForeign($1, 0, 0, 0, -1)); }
  | foreign_phrase pt ';'
      { LEF_DO(lefMacroForeign($1, 1, $2.x, $2.y, -1)); }
  | foreign_phrase pt orientation ';'
      { LEF_DO(lefMacroForeign($1, 1, $2.x, $2.y, $3)); }
  | foreign_phrase orientation ';'
      { LEF_DO(lefMacroForeign($1, 0, 0, 0, $2)); }
  | K_ORIGIN pt ';'
      { LEF_DO(lefMacroOrigin($2.x, $2.y)); }
  | K_EEQ { lefPlainNameMode(); } STRING ';'
      { lefMacroEEQ($3); }
  | K_LEQ { lefPlainNameMode(); } STRING ';'
      { lefMacroLEQ($3); }
  | K_SIZE int_number K_BY int_number ';'
      { LEF_DO(lefMacroSize($2, $4)); }
  | K_SYMMETRY macro_symmetries ';'
      { lefMacroSymmetryEnd(); }
  | macro_site_start STRING ';'
      { LEF_DO(lefMacroSiteName($2)); }
  | macro_site_start site_pattern ';'
      { LEF_DO(lefMacroSitePattern()); }
  | K_SOURCE K_USER ';' { lefMacroSource("USER", lefMsgSourceUserObsolete); }
  | K_SOURCE K_GENERATE ';' { lefMacroSource("GENERATE", lefMsgSourceObsolete); }
  | K_SOURCE K_BLOCK ';' { lefMacroSource("BLOCK", lefMsgSourceObsolete); }
  | K_POWER int_number ';'
      { lefMacroPower($2); }
  | K_GENERATOR STRING ';'
      { lefMacroGenerator($2); }
  | K_GENERATE STRING STRING ';'
      { lefMacroGenerate($2, $3); }
  | K_FUNCTION K_BUFFER ';' { lefMacroFunction(&lefiMacro::setBuffer); }
  | K_FUNCTION K_INVERTER ';' { lefMacroFunction(&lefiMacro::setInverter); }
  | K_CLOCKTYPE { lefPlainNameMode(); } STRING ';'
      { lefMacroClockType($3); }
  | K_PROPERTY { lefNameListStart(); } macro_properties ';'
  | pin_statement
  | obs_statement
  | density_statement
  | timing_statement
  ;

macro_symmetries: %empty
  | macro_symmetries K_X { lefMacroSymmetry(&lefiMacro::setXSymmetry); }
  | macro_symmetries K_Y { lefMacroSymmetry(&lefiMacro::setYSymmetry); }
  | macro_symmetries K_R90 { lefMacroSymmetry(&lefiMacro::set90Symmetry); }
  ;

macro_site_start: K_SITE
      { lefMacroSiteStart(); }
  ;

macro_properties: macro_property
  | macro_properties macro_property
  ;

macro_property: STRING NUMBER { lefMacroNumberProperty($1, $2); }
  | STRING QSTRING { lefMacroProperty($1, $2); }
  | STRING STRING { lefMacroProperty($1, $2); }
  ;

/* The class values of MACRO and PORT, each with its version gate. */
class_value: K_COVER { $$ = "COVER"; }
  | K_COVER K_BUMP { LEF_DO(lefClassCoverBump()); $$ = "COVER BUMP"; }
  | K_RING { $$ = "RING"; }
  | K_BLOCK { $$ = "BLOCK"; }
  | K_BLOCK K_BLACKBOX { LEF_DO(lefClassBlackbox()); $$ = "BLOCK BLACKBOX"; }
  | K_BLOCK K_SOFT { LEF_DO(lefClassBlockSoft()); $$ = "BLOCK SOFT"; }
  | K_NONE { $$ = "NONE"; }
  | K_BUMP { LEF_DO(lefClassBump()); $$ = "BUMP"; }
  | K_PAD { $$ = "PAD"; }
  | K_VIRTUAL { $$ = "VIRTUAL"; }
  | K_PAD pad_type { LEF_DO(lefClassPadType($2)); $$ = lefComposedClass("PAD", $2); }
  | K_CORE { $$ = "CORE"; }
  | K_CORNER { $$ = "CORNER"; }
  | K_CORE core_type { LEF_DO(lefClassCoreType($2)); $$ = lefComposedClass("CORE", $2); }
  | K_ENDCAP endcap_type { $$ = lefComposedClass("ENDCAP", $2); }
  ;

pad_type: K_INPUT { $$ = "INPUT"; }
  | K_OUTPUT { $$ = "OUTPUT"; }
  | K_INOUT { $$ = "INOUT"; }
  | K_POWER { $$ = "POWER"; }
  | K_SPACER { $$ = "SPACER"; }
  | K_AREAIO { $$ = "AREAIO"; }
  ;

core_type: K_FEEDTHRU { $$ = "FEEDTHRU"; }
  | K_TIEHIGH { $$ = "TIEHIGH"; }
  | K_TIELOW { $$ = "TIELOW"; }
  | K_SPACER { $$ = "SPACER"; }
  | K_ANTENNACELL { $$ = "ANTENNACELL"; }
  | K_WELLTAP { $$ = "WELLTAP"; }
  ;

endcap_type: K_PRE { $$ = "PRE"; }
  | K_POST { $$ = "POST"; }
  | K_TOPLEFT { $$ = "TOPLEFT"; }
  | K_TOPRIGHT { $$ = "TOPRIGHT"; }
  | K_BOTTOMLEFT { $$ = "BOTTOMLEFT"; }
  | K_BOTTOMRIGHT { $$ = "BOTTOMRIGHT"; }
  ;

/* PIN of a MACRO. */
pin_statement: pin_start pin_options K_END
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefPinEnd($5)); }
  ;

pin_start: K_PIN
      { lefPlainNameMode(); }
    STRING
      { lefPinBegin($3); }
  ;

pin_options: %empty
  | pin_options pin_option
  ;

pin_option: foreign_phrase pin_structure_opt ';'
      { lefPinForeign($1, 0, 0, 0, -1); }
  | foreign_phrase pin_structure_opt pt ';'
      { lefPinForeign($1, 1, $3.x, $3.y, -1); }
  | foreign_phrase pin_structure_opt pt orientation ';'
      { lefPinForeign($1, 1, $3.x, $3.y, $4); }
  | K_LEQ { lefPlainNameMode(); } STRING ';'
      { lefPinLEQ($3); }
  | K_POWER int_number ';'
      { lefPinObsoleteValue(lefMsgPinPowerObsolete, &lefiPin::setPower, $2); }
  | K_DIRECTION pin_direction ';'
      { lefPinText(&lefiPin::setDirection, $2); }
  | K_USE pin_use ';'
      { lefPinText(&lefiPin::setUse, $2); }
  | K_SCANUSE pin_scan_use ';'
  | K_LEAKAGE int_number ';'
      { lefPinObsoleteValue(lefMsgPinLeakageObsolete, &lefiPin::setLeakage, $2); }
  | K_RISETHRESH int_number ';'
      { lefPinObsoleteValue(lefMsgPinRiseThreshObsolete, &lefiPin::setRiseThresh, $2); }
  | K_FALLTHRESH int_number ';'
      { lefPinObsoleteValue(lefMsgPinFallThreshObsolete, &lefiPin::setFallThresh, $2); }
  | K_RISESATCUR int_number ';'
      { lefPinObsoleteValue(lefMsgPinRiseSatcurObsolete, &lefiPin::setRiseSatcur, $2); }
  | K_FALLSATCUR int_number ';'
      { lefPinObsoleteValue(lefMsgPinFallSatcurObsolete, &lefiPin::setFallSatcur, $2); }
  | K_VLO int_number ';'
      { lefPinObsoleteValue(lefMsgPinVloObsolete, &lefiPin::setVLO, $2); }
  | K_VHI int_number ';'
      { lefPinObsoleteValue(lefMsgPinVhiObsolete, &lefiPin::setVHI, $2); }
  | K_TIEOFFR int_number ';'
      { lefPinObsoleteValue(lefMsgPinTieoffrObsolete, &lefiPin::setTieoffr, $2); }
  | K_SHAPE pin_shape ';'
      { lefPinText(&lefiPin::setShape, $2); }
  | K_MUSTJOIN { lefPlainNameMode(); } STRING ';'
      { lefPinText(&lefiPin::setMustjoin, $3); }
  | K_OUTPUTNOISEMARGIN int_number int_number ';'
      { lefPinObsoletePair(lefMsgPinOutputNoiseMarginObsolete, &lefiPin::setOutMargin, $2, $3); }
  | K_OUTPUTRESISTANCE int_number int_number ';'
      { lefPinObsoletePair(lefMsgPinOutputResistanceObsolete, &lefiPin::setOutResistance, $2, $3); }
  | K_INPUTNOISEMARGIN int_number int_number ';'
      { lefPinObsoletePair(lefMsgPinInputNoiseMarginObsolete, &lefiPin::setInMargin, $2, $3); }
  | K_CAPACITANCE int_number ';'
      { lefPinObsoleteValue(lefMsgPinCapacitanceObsolete, &lefiPin::setCapacitance, $2); }
  | K_MAXDELAY int_number ';'
      { lefPinValue(&lefiPin::setMaxdelay, $2); }
  | K_MAXLOAD int_number ';'
      { lefPinValue(&lefiPin::setMaxload, $2); }
  | K_RESISTANCE int_number ';'
      { lefPinObsoleteValue(lefMsgPinResistanceObsolete, &lefiPin::setResistance, $2); }
  | K_PULLDOWNRES int_number ';'
      { lefPinObsoleteValue(lefMsgPinPulldownresObsolete, &lefiPin::setPulldownres, $2); }
  | K_CURRENTSOURCE K_ACTIVE ';'
      { lefPinCurrentSource(lefMsgPinCurrentSourceActiveObsolete, "ACTIVE"); }
  | K_CURRENTSOURCE K_RESISTIVE ';'
      { lefPinCurrentSource(lefMsgPinCurrentSourceResistiveObsolete, "RESISTIVE"); }
  | K_RISEVOLTAGETHRESHOLD int_number ';'
      { lefPinObsoleteValue(lefMsgPinRiseVoltageObsolete, &lefiPin::setRiseVoltage, $2); }
  | K_FALLVOLTAGETHRESHOLD int_number ';'
      { lefPinObsoleteValue(lefMsgPinFallVoltageObsolete, &lefiPin::setFallVoltage, $2); }
  | K_IV_TABLES STRING STRING ';'
      { lefPinTables($2, $3); }
  | K_TAPERRULE STRING ';'
      { lefPinText(&lefiPin::setTaperRule, $2); }
  | K_PROPERTY { lefNameListStart(); } pin_properties ';'
  | port_statement
  | K_ANTENNASIZE int_number antenna_layer_opt ';'
      { LEF_DO(lefPinOldAntenna(lefMsgAntennaSizeOld, &lefiPin::addAntennaSize, $2, $3)); }
  | K_ANTENNAMETALAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinOldAntenna(lefMsgAntennaMetalAreaOld, &lefiPin::addAntennaMetalArea, $2, $3)); }
  | K_ANTENNAMETALLENGTH int_number antenna_layer_opt ';'
      { LEF_DO(lefPinOldAntenna(lefMsgAntennaMetalLengthOld, &lefiPin::addAntennaMetalLength, $2, $3)); }
  | K_RISESLEWLIMIT int_number ';'
      { lefPinValue(&lefiPin::setRiseSlewLimit, $2); }
  | K_FALLSLEWLIMIT int_number ';'
      { lefPinValue(&lefiPin::setFallSlewLimit, $2); }
  | K_ANTENNAPARTIALMETALAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaPartialMetalAreaNew, &lefiPin::addAntennaPartialMetalArea, $2, $3)); }
  | K_ANTENNAPARTIALMETALSIDEAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaPartialMetalSideAreaNew, &lefiPin::addAntennaPartialMetalSideArea, $2, $3)); }
  | K_ANTENNAPARTIALCUTAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaPartialCutAreaNew, &lefiPin::addAntennaPartialCutArea, $2, $3)); }
  | K_ANTENNADIFFAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaDiffAreaNew, &lefiPin::addAntennaDiffArea, $2, $3)); }
  | K_ANTENNAGATEAREA NUMBER antenna_layer_opt ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaGateAreaNew, &lefiPin::addAntennaGateArea, $2, $3)); }
  | K_ANTENNAMAXAREACAR NUMBER antenna_layer ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaMaxAreaCarNew, &lefiPin::addAntennaMaxAreaCar, $2, $3)); }
  | K_ANTENNAMAXSIDEAREACAR NUMBER antenna_layer ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaMaxSideAreaCarNew, &lefiPin::addAntennaMaxSideAreaCar, $2, $3)); }
  | K_ANTENNAMAXCUTCAR NUMBER antenna_layer ';'
      { LEF_DO(lefPinNewAntenna(lefMsgAntennaMaxCutCarNew, &lefiPin::addAntennaMaxCutCar, $2, $3)); }
  | K_ANTENNAMODEL { LEF_DO(lefPinAntennaModelStart()); } antenna_oxide ';'
      { lefPinAntennaModel($3); }
  | K_NETEXPR { lefNameMode(2); } QSTRING ';'
      { LEF_DO(lefPinNewText(lefMsgNetExprVersion, &lefiPin::setNetExpr, $3)); }
  | K_SUPPLYSENSITIVITY { lefPlainNameMode(); } STRING ';'
      { LEF_DO(lefPinNewText(lefMsgSupplySensitivityVersion, &lefiPin::setSupplySensitivity, $3)); }
  | K_GROUNDSENSITIVITY { lefPlainNameMode(); } STRING ';'
      { LEF_DO(lefPinNewText(lefMsgGroundSensitivityVersion, &lefiPin::setGroundSensitivity, $3)); }
  ;

pin_structure_opt: %empty
  | K_STRUCTURE
  ;

pin_direction: K_INPUT { $$ = "INPUT"; }
  | K_OUTPUT { $$ = "OUTPUT"; }
  | K_OUTPUT K_TRISTATE { $$ = "OUTPUT TRISTATE"; }
  | K_INOUT { $$ = "INOUT"; }
  | K_FEEDTHRU { $$ = "FEEDTHRU"; }
  ;

pin_use: K_SIGNAL { $$ = "SIGNAL"; }
  | K_ANALOG { $$ = "ANALOG"; }
  | K_POWER { $$ = "POWER"; }
  | K_GROUND { $$ = "GROUND"; }
  | K_CLOCK { $$ = "CLOCK"; }
  | K_DATA { $$ = "DATA"; }
  ;

/* Accepted and dropped. */
pin_scan_use: K_INPUT
  | K_OUTPUT
  | K_START
  | K_STOP
  ;

pin_shape: %empty { $$ = ""; }
  | K_ABUTMENT { $$ = "ABUTMENT"; }
  | K_RING { $$ = "RING"; }
  | K_FEEDTHRU { $$ = "FEEDTHRU"; }
  ;

pin_properties: pin_property
  | pin_properties pin_property
  ;

pin_property: STRING NUMBER { lefPinNumberProperty($1, $2); }
  | STRING QSTRING { lefPinProperty($1, $2); }
  | STRING STRING { lefPinProperty($1, $2); }
  ;

antenna_layer_opt: %empty { $$ = nullptr; }
  | antenna_layer
  ;

antenna_layer: K_LAYER { lefPlainNameMode(); } STRING
      { $$ = $3; }
  ;

antenna_oxide: K_OXIDE1 { $$ = 1; }
  | K_OXIDE2 { $$ = 2; }
  | K_OXIDE3 { $$ = 3; }
  | K_OXIDE4 { $$ = 4; }
  ;

/* PORT: an optional CLASS and a geometry list, or nothing at all. */
port_statement: port_start port_body
  ;

port_start: K_PORT
      { lefPortBegin(); }
  ;

port_body: K_END
      { lefPortEmpty(); }
  | K_CLASS class_value ';' { lefPortClass($2); } geometry_list K_END
      { lefPortEnd(); }
  | geometry_list K_END
      { lefPortEnd(); }
  ;

/* The geometry list of PORT and OBS. */
geometry_list: geometry
  | geometry_list geometry
  ;

geometry: K_LAYER { lefPlainNameMode(); } STRING { lefGeometryLayer($3); } geometry_except_opt geometry_rule_opt ';'
  | K_WIDTH int_number ';'
      { LEF_DO(lefGeometryWidth($2)); }
  | K_PATH mask_prefix point_list ';'
      { LEF_DO(lefGeometryPath($2, 0)); }
  | K_PATH mask_prefix K_ITERATE point_list step_pattern ';'
      { LEF_DO(lefGeometryPath($2, 1)); }
  | K_RECT mask_prefix pt pt ';'
      { LEF_DO(lefGeometryRect($2, 0, $3.x, $3.y, $4.x, $4.y)); }
  | K_RECT mask_prefix K_ITERATE pt pt step_pattern ';'
      { LEF_DO(lefGeometryRect($2, 1, $4.x, $4.y, $5.x, $5.y)); }
  | K_POLYGON mask_prefix polygon_points ';'
      { LEF_DO(lefGeometryPolygon($2, 0)); }
  | K_POLYGON mask_prefix K_ITERATE polygon_points step_pattern ';'
      { LEF_DO(lefGeometryPolygon($2, 1)); }
  /* Only the keyword look-up is off for the plain via's name: a number stays
   * a number there. */
  | K_VIA mask_prefix pt { lefNameMode(1); } STRING ';'
      { LEF_DO(lefGeometryVia($2, 0, $3.x, $3.y, $5)); }
  | K_VIA K_ITERATE mask_prefix pt { lefPlainNameMode(); } STRING step_pattern ';'
      { LEF_DO(lefGeometryVia($3, 1, $4.x, $4.y, $6)); }
  ;

geometry_except_opt: %empty
  | K_EXCEPTPGNET
      { LEF_DO(lefGeometryExceptPgNet()); }
  ;

geometry_rule_opt: %empty
  | K_SPACING int_number
      { LEF_DO(lefGeometrySpacing($2)); }
  | K_DESIGNRULEWIDTH int_number
      { LEF_DO(lefGeometryRuleWidth($2)); }
  ;

step_pattern: K_DO int_number K_BY int_number K_STEP int_number int_number
      { lefGeometryStep($2, $4, $6, $7); }
  ;

/* OBS, DENSITY and TIMING of a MACRO. */
obs_statement: obs_start obs_body
  ;

obs_start: K_OBS
      { lefObsBegin(); }
  ;

obs_body: K_END
      { lefObsEmpty(); }
  | geometry_list K_END
      { LEF_DO(lefObsEnd()); }
  ;

density_statement: K_DENSITY density_layers K_END
      { LEF_DO(lefDensityEnd()); }
  ;

density_layers: density_layer
  | density_layers density_layer
  ;

density_layer: K_LAYER { lefPlainNameMode(); } STRING ';' { lefDensityLayer($3); } density_rects
  ;

density_rects: density_rect
  | density_rects density_rect
  ;

density_rect: K_RECT pt pt int_number ';'
      { lefDensityRect($2.x, $2.y, $3.x, $3.y, $4); }
  ;

timing_statement: K_TIMING timing_options K_END K_TIMING
      { LEF_DO(lefTimingEnd()); }
  ;

timing_options: %empty
  | timing_options timing_option
  ;

timing_option: K_FROMPIN { LEF_DO(lefTimingFromPin()); } timing_from_pins ';'
  | K_TOPIN { lefNameListStart(); } timing_to_pins ';'
  | rise_fall K_INTRINSIC int_number int_number { lefTimingRiseFall($1, $3, $4); } timing_slew K_VARIABLE int_number int_number ';'
      { lefTimingVariable($8, $9); }
  | rise_fall delay_kind K_UNATENESS unateness K_TABLEDIMENSION int_number int_number int_number ';'
      { lefTimingDelayOrTransition($1, $2, $4, $6, $7, $8); }
  | K_TABLEAXIS timing_axis_numbers ';'
  | K_TABLEENTRIES timing_entries ';'
  | K_RISERS int_number int_number ';' { lefTimingPair(&lefiTiming::setRiseRS, $2, $3); }
  | K_FALLRS int_number int_number ';' { lefTimingPair(&lefiTiming::setFallRS, $2, $3); }
  | K_RISECS int_number int_number ';' { lefTimingPair(&lefiTiming::setRiseCS, $2, $3); }
  | K_FALLCS int_number int_number ';' { lefTimingPair(&lefiTiming::setFallCS, $2, $3); }
  | K_RISESATT1 int_number int_number ';' { lefTimingPair(&lefiTiming::setRiseAtt1, $2, $3); }
  | K_FALLSATT1 int_number int_number ';' { lefTimingPair(&lefiTiming::setFallAtt1, $2, $3); }
  | K_RISET0 int_number int_number ';' { lefTimingPair(&lefiTiming::setRiseTo, $2, $3); }
  | K_FALLT0 int_number int_number ';' { lefTimingPair(&lefiTiming::setFallTo, $2, $3); }
  | K_UNATENESS unateness ';'
      { lefTimingUnateness($2); }
  | K_STABLE K_SETUP int_number K_HOLD int_number rise_fall ';'
      { lefTimingStable($3, $5, $6); }
  | two_pin_trigger timing_edge timing_edge K_TABLEDIMENSION int_number int_number int_number ';'
      { lefTimingTwoPins($1, $2, $3, $5, $6, $7); }
  | one_pin_trigger K_TABLEDIMENSION int_number int_number int_number ';'
      { lefTimingOnePin($1, $3, $4, $5); }
  | K_SDFCONDSTART QSTRING ';' { lefTimingCondition(&lefiTiming::setSDFcondStart, $2); }
  | K_SDFCONDEND QSTRING ';' { lefTimingCondition(&lefiTiming::setSDFcondEnd, $2); }
  | K_SDFCOND QSTRING ';' { lefTimingCondition(&lefiTiming::setSDFcond, $2); }
  | K_EXTENSION ';'
  ;

timing_from_pins: STRING { lefTimingFromPinName($1); }
  | timing_from_pins STRING { lefTimingFromPinName($2); }
  ;

timing_to_pins: STRING { lefTimingToPinName($1); }
  | timing_to_pins STRING { lefTimingToPinName($2); }
  ;

/* Four slew values, or seven. */
timing_slew: %empty
  | int_number int_number int_number int_number
      { lefTimingSlew($1, $2, $3, $4); }
  | int_number int_number int_number int_number int_number int_number int_number
      { lefTimingSlew($1, $2, $3, $4); lefTimingSlew2($5, $6, $7); }
  ;

timing_axis_numbers: int_number { lefTimingTableAxis($1); }
  | timing_axis_numbers int_number { lefTimingTableAxis($2); }
  ;

timing_entries: timing_entry
  | timing_entries timing_entry
  ;

timing_entry: '(' int_number int_number int_number ')'
      { lefTimingTableEntry($2, $3, $4); }
  ;

rise_fall: K_RISE { $$ = "RISE"; }
  | K_FALL { $$ = "FALL"; }
  ;

delay_kind: K_DELAY { $$ = "DELAY"; }
  | K_TRANSITIONTIME { $$ = "TRANSITION"; }
  ;

unateness: K_INVERT { $$ = "INVERT"; }
  | K_NONINVERT { $$ = "NONINVERT"; }
  | K_NONUNATE { $$ = "NONUNATE"; }
  ;

two_pin_trigger: K_SETUP { $$ = "SETUP"; }
  | K_HOLD { $$ = "HOLD"; }
  | K_RECOVERY { $$ = "RECOVERY"; }
  | K_SKEW { $$ = "SKEW"; }
  ;

one_pin_trigger: K_MPWH { $$ = "MPWH"; }
  | K_MPWL { $$ = "MPWL"; }
  | K_PERIOD { $$ = "PERIOD"; }
  ;

timing_edge: K_ANYEDGE { $$ = "ANYEDGE"; }
  | K_POSEDGE { $$ = "POSEDGE"; }
  | K_NEGEDGE { $$ = "NEGEDGE"; }
  ;

/* ARRAY. */
array_statement: array_start array_rules K_END
      { LEF_DO(lefArrayRulesDone()); }
    STRING
      { LEF_DO(lefArrayEnd($5)); }
  ;

array_start: K_ARRAY
      { lefPlainNameMode(); }
    STRING
      { LEF_DO(lefArrayBegin($3)); }
  ;

array_rules: %empty
  | array_rules array_rule
  ;

array_rule: K_SITE { lefArraySiteStart(1); } site_pattern ';'
      { lefArraySite(); }
  | K_CANPLACE { lefArraySiteStart(0); } site_pattern ';'
      { lefArrayCanPlace(); }
  | K_CANNOTOCCUPY { lefArraySiteStart(0); } site_pattern ';'
      { lefArrayCannotOccupy(); }
  | K_TRACKS { lefArrayTracksStart(); } track_pattern ';'
      { lefArrayTracks(); }
  | K_FLOORPLAN STRING { lefArrayFloorPlan($2); } floorplan_entries K_END STRING
  | K_GCELLGRID { lefArrayGcellStart(); } gcell_pattern ';'
      { lefArrayGcell(); }
  | K_DEFAULTCAP int_number default_caps K_END K_DEFAULTCAP
      { lefArrayDefaultCapEnd($2); }
  | define_statement
  ;

floorplan_entries: %empty
  | floorplan_entries K_CANPLACE { lefArraySiteStart(0); } site_pattern ';'
      { lefArrayFloorPlanSite("CANPLACE"); }
  | floorplan_entries K_CANNOTOCCUPY { lefArraySiteStart(0); } site_pattern ';'
      { lefArrayFloorPlanSite("CANNOTOCCUPY"); }
  ;

default_caps: %empty
  | default_caps K_MINPINS int_number K_WIRECAP int_number ';'
      { lefArrayDefaultCap($3, $5); }
  ;

track_pattern: xy_direction int_number K_DO int_number K_STEP int_number
      { lefArrayTrackPattern($1, $2, $4, $6); }
    track_layers
  ;

track_layers: %empty
  | K_LAYER { lefNameListStart(); } track_layer_names
  ;

track_layer_names: %empty
  | track_layer_names STRING { lefArrayTrackLayer($2); }
  ;

gcell_pattern: xy_direction int_number K_DO int_number K_STEP int_number
      { lefArrayGcellPattern($1, $2, $4, $6); }
  ;

xy_direction: K_X { $$ = "X"; }
  | K_Y { $$ = "Y"; }
  ;

/* PROPERTYDEFINITIONS: each definition is entered into the session's table
 * of its object kind. */
propdef_statement: K_PROPERTYDEFINITIONS
      { LEF_DO(lefPropDefinitionsBegin()); }
    propdef_entries K_END K_PROPERTYDEFINITIONS
      { LEF_DO(lefPropDefinitionsEnd()); }
  ;

propdef_entries: %empty
  | propdef_entries propdef_kind STRING propdef_type ';'
      { LEF_DO(lefPropDefinition($2, $3)); }
  ;

propdef_kind: K_LIBRARY { $$ = lefPropDefinitionStart(lefPropLibrary); }
  | K_COMPONENTPIN { $$ = lefPropDefinitionStart(lefPropComponentPin); }
  | K_PIN { $$ = lefPropDefinitionStart(lefPropPin); }
  | K_MACRO { $$ = lefPropDefinitionStart(lefPropMacro); }
  | K_VIA { $$ = lefPropDefinitionStart(lefPropVia); }
  | K_VIARULE { $$ = lefPropDefinitionStart(lefPropViaRule); }
  | K_LAYER { $$ = lefPropDefinitionStart(lefPropLayer); }
  | K_NONDEFAULTRULE { $$ = lefPropDefinitionStart(lefPropNonDefaultRule); }
  ;

propdef_type: K_INTEGER { lefPropInteger(); } propdef_range propdef_integer
  | K_REAL { lefPropReal(); } propdef_range propdef_real
  | K_STRING { lefPropString(); }
  | K_STRING QSTRING { lefPropQString($2); }
  | K_NAMEMAPSTRING { lefNameMode(1); } STRING { lefPropNameMapString($3); }
  ;

propdef_range: %empty
  | K_RANGE int_number int_number { lefPropRange($2, $3); }
  ;

propdef_integer: %empty
  | int_number { lefPropNumber($1); }
  ;

propdef_real: %empty
  | NUMBER { lefPropNumber($1); }
  ;

/* The obsolete noise statements and tables. */
noise_statement: K_UNIVERSALNOISEMARGIN int_number int_number ';'
      { LEF_DO(lefUniversalNoiseMargin($2, $3)); }
  | K_EDGERATETHRESHOLD1 int_number ';'
      { LEF_DO(lefEdgeRateThreshold1($2)); }
  | K_EDGERATETHRESHOLD2 int_number ';'
      { LEF_DO(lefEdgeRateThreshold2($2)); }
  | K_EDGERATESCALEFACTOR int_number ';'
      { LEF_DO(lefEdgeRateScaleFactor($2)); }
  | K_NOISETABLE int_number { lefTableStart(lefNoiseTableKind, $2); } ';' noise_entries K_END K_NOISETABLE table_end
      { LEF_DO(lefTableEnd()); }
  | K_CORRECTIONTABLE int_number ';' { lefTableStart(lefCorrectionTableKind, $2); } correction_entries K_END K_CORRECTIONTABLE table_end
      { LEF_DO(lefTableEnd()); }
  ;

table_end: %empty
  | ';'
  ;

/* Resistances and their victims belong to the EDGERATE before them. */
noise_entries: table_edge
  | noise_entries table_edge
  | noise_entries table_resistance noise_victims
  ;

correction_entries: table_edge
  | correction_entries table_edge
  | correction_entries table_resistance correction_victims
  ;

table_edge: K_EDGERATE int_number ';'
      { lefTableEdge($2); }
  ;

table_resistance: K_OUTPUTRESISTANCE { lefTableResistance(); } table_resistance_numbers ';'
  ;

table_resistance_numbers: int_number { lefTableResistanceNumber($1); }
  | table_resistance_numbers int_number { lefTableResistanceNumber($2); }
  ;

noise_victims: table_victim_length K_VICTIMNOISE table_victim_values ';'
  | noise_victims table_victim_length K_VICTIMNOISE table_victim_values ';'
  ;

correction_victims: table_victim_length K_CORRECTIONFACTOR table_victim_values ';'
  | correction_victims table_victim_length K_CORRECTIONFACTOR table_victim_values ';'
  ;

table_victim_length: K_VICTIMLENGTH int_number ';'
      { lefTableVictimLength($2); }
  ;

table_victim_values: int_number { lefTableVictimValue($1); }
  | table_victim_values int_number { lefTableVictimValue($2); }
  ;

/* The file-level antenna statements. */
antenna_statement: K_INPUTPINANTENNASIZE int_number ';'
      { LEF_DO(lefInputPinAntennaSize($2)); }
  | K_OUTPUTPINANTENNASIZE int_number ';'
      { LEF_DO(lefOutputPinAntennaSize($2)); }
  | K_INOUTPINANTENNASIZE int_number ';'
      { LEF_DO(lefInoutPinAntennaSize($2)); }
  | K_ANTENNAINPUTGATEAREA NUMBER ';'
      { LEF_DO(lefAntennaInputGateArea($2)); }
  | K_ANTENNAINOUTDIFFAREA NUMBER ';'
      { LEF_DO(lefAntennaInoutDiffArea($2)); }
  | K_ANTENNAOUTPUTDIFFAREA NUMBER ';'
      { LEF_DO(lefAntennaOutputDiffArea($2)); }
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
  | K_ANTENNAAREADIFFREDUCEPWL '(' layer_pt layer_pt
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

/* pt: num num, or ( num num ). */
layer_pt: int_number int_number
      { $$.x = $1; $$.y = $2; }
  | '(' int_number int_number ')'
      { $$.x = $2; $$.y = $3; }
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

layer_minsize_points: layer_pt
      { lefLayerMinSizeFirst($1.x, $1.y); }
  | layer_minsize_points layer_pt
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
  | K_PWL '(' layer_pt layer_pt
      { lefLayerPwlStart($3.x, $3.y, $4.x, $4.y); }
    layer_pwl_points ')'
      { lefLayerPwlEnd(); }
  ;

layer_pwl_points: %empty
  | layer_pwl_points layer_pt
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

%%

// The grammar's token names, for the test that keeps the keyword table and
// the token list equal.
const char* lefGrammarTokenName(int index) {
  return index >= 0 && index < YYNTOKENS ? yytname[index] : nullptr;
}

int lefGrammarTokenCount() { return YYNTOKENS; }

}  // namespace LefDefParser
