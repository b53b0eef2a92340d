/* Grammar of DEF files. Actions are one-line calls into the helpers of
   defActions.hpp and the statement families' def<Family>Actions.hpp; a non-zero
   result of a helper ends the parse with that result (DEF_DO). */
%code top {
/* The parser is compiled as C++ inside namespace LefDefParser: the system headers the
   skeleton includes are included here first, outside the namespace. */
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

/* Everything of the parser, its tables and symbol types included, lives in the namespace:
   the header leaves the namespace open for this file only. */
#define DEF_PARSER_IMPLEMENTATION

/* A fixed stack of 200 entries; deeper nesting reports "memory exhausted". */
#define YYINITDEPTH 200
#define YYMAXDEPTH 200
}

%code requires {
#include "defValue.hpp"
DEF_PARSER_NAMESPACE_BEGIN
class defrData;
}

%code provides {
#ifndef DEF_PARSER_IMPLEMENTATION
DEF_PARSER_NAMESPACE_END
#endif
}

%code {
DEF_PARSER_NAMESPACE_END
#include "defHeaderActions.hpp"
#include "defBlockageActions.hpp"
#include "defComponentActions.hpp"
#include "defFloorplanActions.hpp"
#include "defNetActions.hpp"
#include "defNonDefaultActions.hpp"
#include "defPathActions.hpp"
#include "defPinActions.hpp"
#include "defRegionGroupActions.hpp"
#include "defScanchainActions.hpp"
#include "defSpecialNetActions.hpp"
#include "defTimingActions.hpp"
#include "defViaActions.hpp"
DEF_PARSER_NAMESPACE_BEGIN

/* Ends the parse with the helper's result when it is not 0: the read keeps the
   result and the parser aborts; defrRead returns the kept result. */
#define DEF_DO(call)                \
  do {                              \
    if (int defStop_ = (call)) {    \
      defData->stopResult = defStop_; \
      YYABORT;                      \
    }                               \
  } while (0)
}

%define api.prefix {defyy}
%define api.pure full
%define api.value.type {LefDefParser::defrValue}
%parse-param {defrData* defData}
%lex-param {defrData* defData}
%define parse.error simple
%token-table
%expect 0

/* The terminals in the order of the format's token table, so that bison numbers
   them as that table does: the four value tokens first, then the keywords and
   operators. The keyword rows of defKeywords.inc name their terminals; a test
   compares the rows with this list. Some terminals have no keyword and are never
   produced; the tokenizer returns K_NE, K_LE and K_GE for "<>", "<=" and ">=". */
%token <string> QSTRING
%token <string> T_STRING
%token <string> SITE_PATTERN
%token <dval> NUMBER
%token K_HISTORY
%token K_NAMESCASESENSITIVE
%token K_DESIGN
%token K_VIAS
%token K_TECH
%token K_UNITS
%token K_ARRAY
%token K_FLOORPLAN
%token K_SITE
%token K_CANPLACE
%token K_CANNOTOCCUPY
%token K_DIEAREA
%token K_PINS
%token K_DEFAULTCAP
%token K_MINPINS
%token K_WIRECAP
%token K_TRACKS
%token K_GCELLGRID
%token K_DO
%token K_BY
%token K_STEP
%token K_LAYER
%token K_ROW
%token K_RECT
%token K_COMPS
%token K_COMP_GEN
%token K_SOURCE
%token K_WEIGHT
%token K_EEQMASTER
%token K_FIXED
%token K_COVER
%token K_UNPLACED
%token K_PLACED
%token K_FOREIGN
%token K_REGION
%token K_REGIONS
%token K_NETS
%token K_START_NET
%token K_MUSTJOIN
%token K_ORIGINAL
%token K_USE
%token K_STYLE
%token K_PATTERN
%token K_PATTERNNAME
%token K_ESTCAP
%token K_ROUTED
%token K_NEW
%token K_SNETS
%token K_SHAPE
%token K_WIDTH
%token K_VOLTAGE
%token K_SPACING
%token K_NONDEFAULTRULE
%token K_NONDEFAULTRULES
%token K_N
%token K_S
%token K_E
%token K_W
%token K_FN
%token K_FE
%token K_FS
%token K_FW
%token K_GROUPS
%token K_GROUP
%token K_SOFT
%token K_MAXX
%token K_MAXY
%token K_MAXHALFPERIMETER
%token K_CONSTRAINTS
%token K_NET
%token K_PATH
%token K_SUM
%token K_DIFF
%token K_SCANCHAINS
%token K_START
%token K_FLOATING
%token K_ORDERED
%token K_STOP
%token K_IN
%token K_OUT
%token K_RISEMIN
%token K_RISEMAX
%token K_FALLMIN
%token K_FALLMAX
%token K_WIREDLOGIC
%token K_MAXDIST
%token K_ASSERTIONS
%token K_DISTANCE
%token K_MICRONS
%token K_END
%token K_IOTIMINGS
%token K_RISE
%token K_FALL
%token K_VARIABLE
%token K_SLEWRATE
%token K_CAPACITANCE
%token K_DRIVECELL
%token K_FROMPIN
%token K_TOPIN
%token K_PARALLEL
%token K_TIMINGDISABLES
%token K_THRUPIN
%token K_MACRO
%token K_PARTITIONS
%token K_TURNOFF
%token K_FROMCLOCKPIN
%token K_FROMCOMPPIN
%token K_FROMIOPIN
%token K_TOCLOCKPIN
%token K_TOCOMPPIN
%token K_TOIOPIN
%token K_SETUPRISE
%token K_SETUPFALL
%token K_HOLDRISE
%token K_HOLDFALL
%token K_VPIN
%token K_SUBNET
%token K_XTALK
%token K_PIN
%token K_SYNTHESIZED
%token K_DEFINE
%token K_DEFINES
%token K_DEFINEB
%token K_IF
%token K_THEN
%token K_ELSE
%token K_FALSE
%token K_TRUE
%token K_EQ
%token K_NE
%token K_LE
%token K_LT
%token K_GE
%token K_GT
%token K_OR
%token K_AND
%token K_NOT
%token K_SPECIAL
%token K_DIRECTION
%token K_RANGE
%token K_FPC
%token K_HORIZONTAL
%token K_VERTICAL
%token K_ALIGN
%token K_MIN
%token K_MAX
%token K_EQUAL
%token K_BOTTOMLEFT
%token K_TOPRIGHT
%token K_ROWS
%token K_TAPER
%token K_TAPERRULE
%token K_VERSION
%token K_DIVIDERCHAR
%token K_BUSBITCHARS
%token K_PROPERTYDEFINITIONS
%token K_STRING
%token K_REAL
%token K_INTEGER
%token K_PROPERTY
%token K_BEGINEXT
%token K_ENDEXT
%token K_NAMEMAPSTRING
%token K_ON
%token K_OFF
%token K_X
%token K_Y
%token K_COMPONENT
%token K_MASK
%token K_MASKSHIFT
%token K_COMPSMASKSHIFT
%token K_SAMEMASK
%token K_PINPROPERTIES
%token K_TEST
%token K_COMMONSCANPINS
%token K_SNET
%token K_COMPONENTPIN
%token K_REENTRANTPATHS
%token K_SHIELD
%token K_SHIELDNET
%token K_NOSHIELD
%token K_VIRTUAL
%token K_ANTENNAPINPARTIALMETALAREA
%token K_ANTENNAPINPARTIALMETALSIDEAREA
%token K_ANTENNAPINGATEAREA
%token K_ANTENNAPINDIFFAREA
%token K_ANTENNAPINMAXAREACAR
%token K_ANTENNAPINMAXSIDEAREACAR
%token K_ANTENNAPINPARTIALCUTAREA
%token K_ANTENNAPINMAXCUTCAR
%token K_SIGNAL
%token K_POWER
%token K_GROUND
%token K_CLOCK
%token K_TIEOFF
%token K_ANALOG
%token K_SCAN
%token K_RESET
%token K_RING
%token K_STRIPE
%token K_FOLLOWPIN
%token K_IOWIRE
%token K_COREWIRE
%token K_BLOCKWIRE
%token K_FILLWIRE
%token K_BLOCKAGEWIRE
%token K_PADRING
%token K_BLOCKRING
%token K_BLOCKAGES
%token K_PLACEMENT
%token K_SLOTS
%token K_FILLS
%token K_PUSHDOWN
%token K_NETLIST
%token K_DIST
%token K_USER
%token K_TIMING
%token K_BALANCED
%token K_STEINER
%token K_TRUNK
%token K_FIXEDBUMP
%token K_FENCE
%token K_FREQUENCY
%token K_GUIDE
%token K_MAXBITS
%token K_PARTITION
%token K_TYPE
%token K_ANTENNAMODEL
%token K_DRCFILL
%token K_OXIDE1
%token K_OXIDE2
%token K_OXIDE3
%token K_OXIDE4
%token K_CUTSIZE
%token K_CUTSPACING
%token K_DESIGNRULEWIDTH
%token K_DIAGWIDTH
%token K_ENCLOSURE
%token K_HALO
%token K_GROUNDSENSITIVITY
%token K_HARDSPACING
%token K_LAYERS
%token K_MINCUTS
%token K_NETEXPR
%token K_OFFSET
%token K_ORIGIN
%token K_ROWCOL
%token K_STYLES
%token K_POLYGON
%token K_PORT
%token K_SUPPLYSENSITIVITY
%token K_VIA
%token K_VIARULE
%token K_WIREEXT
%token K_EXCEPTPGNET
%token K_FILLWIREOPC
%token K_OPC
%token K_PARTIAL
%token K_ROUTEHALO

%type <integer> orient prop_kind
%type <pt> pt
%type <string> net_route_word snet_route_word subnet_route_word net_source_word snet_source_word pattern_word
%type <string> use_word shape_word vpin_status
%type <string> scan_pin fpc_direction rise_fall
%type <integer> conn_option subnet_synthesized opt_orient turnoff_setup turnoff_hold partition_maxbits
%type <integer> clock_pin_word comp_pin_word
%type <integer> region_type group_soft_kind via_mask
%type <integer> placement_status pin_use pin_antenna pin_antenna_car pin_oxide
%type <integer> track_direction track_same_mask nondefault_layer_value_kind
%type <string> pin_antenna_layer comp_generate_macro
%type <pt> comp_foreign_point

%%

def_file: version_stmt case_sens_stmt rules end_design
        ;

version_stmt: %empty
            | K_VERSION { LefDefParser::defNameMode(defData, 1); } T_STRING ';'
              { DEF_DO(LefDefParser::defVersionStatement(defData, $3)); }
            ;

case_sens_stmt: %empty
              | K_NAMESCASESENSITIVE K_ON ';' { DEF_DO(LefDefParser::defNamesCaseSensitive(defData, 1)); }
              | K_NAMESCASESENSITIVE K_OFF ';' { DEF_DO(LefDefParser::defNamesCaseSensitive(defData, 0)); }
              ;

rules: %empty
     | rules rule
     | error
     ;

rule: design_name | tech_name | array_name | floorplan_name | history | units
    | divider_char | bus_bit_chars | canplace | cannotoccupy | die_area
    | pin_cap_rule | prop_def_section
    | nets_section | snets_section | blockage_section | slot_section | fill_section | styles_section
    | scanchains_section | assertions_section | constraints_section | fpc_section | timingdisables_section
    | iotimings_section | partitions_section
    | extension_statement
    | regions_section | groups_section
    | vias_section
    | pins_section | pin_props_section
    | comp_mask_shift | components_section
    | row_rule | tracks_rule | gcellgrid_rule
    | nondefault_section
    ;

design_name: K_DESIGN { LefDefParser::defNameMode(defData, 1); } T_STRING ';'
             { DEF_DO(LefDefParser::defDesignStatement(defData, $3)); }
           ;

tech_name: K_TECH { LefDefParser::defNameMode(defData, 1); } T_STRING ';'
           { DEF_DO(LefDefParser::defTechnologyStatement(defData, $3)); }
         ;

array_name: K_ARRAY { LefDefParser::defNameMode(defData, 1); } T_STRING ';'
            { DEF_DO(LefDefParser::defArrayStatement(defData, $3)); }
          ;

floorplan_name: K_FLOORPLAN { LefDefParser::defNameMode(defData, 1); } T_STRING ';'
                { DEF_DO(LefDefParser::defFloorplanStatement(defData, $3)); }
              ;

history: K_HISTORY { DEF_DO(LefDefParser::defHistoryStatement(defData)); }
       ;

units: K_UNITS K_DISTANCE K_MICRONS NUMBER ';' { DEF_DO(LefDefParser::defUnitsStatement(defData, $4)); }
     ;

divider_char: K_DIVIDERCHAR QSTRING ';'
              { DEF_DO(LefDefParser::defDividerChar(defData, $2)); }
            ;

bus_bit_chars: K_BUSBITCHARS QSTRING ';'
               { DEF_DO(LefDefParser::defBusBitChars(defData, $2)); }
             ;

canplace: K_CANPLACE { LefDefParser::defNameMode(defData, 1); } T_STRING NUMBER NUMBER orient
          K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER ';'
          { DEF_DO(LefDefParser::defCanplace(defData, $3, $4, $5, $6, $8, $10, $12, $13)); }
        ;

cannotoccupy: K_CANNOTOCCUPY { LefDefParser::defNameMode(defData, 1); } T_STRING NUMBER NUMBER orient
              K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER ';'
              { DEF_DO(LefDefParser::defCannotOccupy(defData, $3, $4, $5, $6, $8, $10, $12, $13)); }
            ;

orient: K_N { $$ = 0; }
      | K_W { $$ = 1; }
      | K_S { $$ = 2; }
      | K_E { $$ = 3; }
      | K_FN { $$ = 4; }
      | K_FW { $$ = 5; }
      | K_FS { $$ = 6; }
      | K_FE { $$ = 7; }
      ;

die_area: K_DIEAREA { LefDefParser::defDieAreaStart(defData); } firstPt nextPt otherPts ';'
          { DEF_DO(LefDefParser::defDieAreaEnd(defData)); }
        ;

pt: '(' NUMBER NUMBER ')' { $$ = LefDefParser::defPoint(defData, $2, $3); }
  | '(' '*' NUMBER ')' { $$ = LefDefParser::defPointStarX(defData, $3); }
  | '(' NUMBER '*' ')' { $$ = LefDefParser::defPointStarY(defData, $2); }
  | '(' '*' '*' ')' { $$ = LefDefParser::defPointStarStar(defData); }
  ;

firstPt: pt { defData->geometries.startList($1.x, $1.y); }
       ;

nextPt: pt { defData->geometries.addToList($1.x, $1.y); }
      ;

otherPts: %empty
        | otherPts nextPt
        ;

/* Point lists of three or more points (every POLYGON). */
polygon_pts: firstPt nextPt nextPt otherPts
           ;

/* PROPERTY name value pairs of an entry, after the section's defPropertiesBegin. */
properties_opt: %empty
              | properties
              ;

properties: property
          | properties property
          ;

property: T_STRING NUMBER { LefDefParser::defPropertyNumber(defData, $1, $2); }
        | T_STRING QSTRING { LefDefParser::defPropertyText(defData, $1, $2); }
        | T_STRING T_STRING { LefDefParser::defPropertyText(defData, $1, $2); }
        ;

/* BEGINEXT among the options of an entry; its text is defExtensionText. */
extension_stmt: '+' K_BEGINEXT
              ;

extension_statement: K_BEGINEXT { DEF_DO(LefDefParser::defExtensionStatement(defData)); }
                   ;

/* REGIONS */
regions_section: start_regions region_entries K_END K_REGIONS { DEF_DO(LefDefParser::defRegionsEnd(defData)); }
               ;

start_regions: K_REGIONS NUMBER ';' { DEF_DO(LefDefParser::defRegionsStart(defData, $2)); }
             ;

region_entries: %empty
              | region_entries region_entry
              ;

region_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defRegionName(defData, $3); }
              region_rects region_options ';' { DEF_DO(LefDefParser::defRegionEnd(defData)); }
            ;

region_rects: pt pt { LefDefParser::defRegionRect(defData, $1, $2); }
            | region_rects pt pt { LefDefParser::defRegionRect(defData, $2, $3); }
            ;

region_options: %empty
              | region_options region_option
              ;

region_option: '+' K_PROPERTY { LefDefParser::defRegionPropertiesBegin(defData); } properties_opt
               { LefDefParser::defPropertiesEnd(defData); }
             | '+' K_TYPE region_type { DEF_DO(LefDefParser::defRegionType(defData, $3)); }
             ;

region_type: K_FENCE { $$ = 0; }
           | K_GUIDE { $$ = 1; }
           ;

/* GROUPS */
groups_section: start_groups group_entries K_END K_GROUPS { DEF_DO(LefDefParser::defGroupsEnd(defData)); }
              ;

start_groups: K_GROUPS NUMBER ';' { DEF_DO(LefDefParser::defGroupsStart(defData, $2)); }
            ;

group_entries: %empty
             | group_entries group_entry
             ;

group_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { DEF_DO(LefDefParser::defGroupName(defData, $3)); }
             group_members group_options ';' { DEF_DO(LefDefParser::defGroupEnd(defData)); }
           ;

group_members: %empty
             | group_members T_STRING { DEF_DO(LefDefParser::defGroupMember(defData, $2)); }
             ;

group_options: %empty
             | group_options group_option
             ;

group_option: '+' K_SOFT group_soft_rules
            | '+' K_PROPERTY { LefDefParser::defGroupPropertiesBegin(defData); } properties_opt
              { LefDefParser::defPropertiesEnd(defData); }
            | '+' K_REGION { LefDefParser::defNameMode(defData, 1); } group_region
            | extension_stmt { DEF_DO(LefDefParser::defGroupExtension(defData)); }
            ;

group_soft_rules: %empty
                | group_soft_rules group_soft_kind NUMBER { LefDefParser::defGroupSoft(defData, $2, $3); }
                ;

group_soft_kind: K_MAXX { $$ = LefDefParser::defGroupMaxX; }
               | K_MAXY { $$ = LefDefParser::defGroupMaxY; }
               | K_MAXHALFPERIMETER { $$ = LefDefParser::defGroupMaxHalfPerimeter; }
               ;

group_region: pt pt { LefDefParser::defGroupRegionBox(defData, $1, $2); }
            | T_STRING { LefDefParser::defGroupRegionName(defData, $1); }
            ;

/* VIAS */
vias_section: start_vias via_entries K_END K_VIAS { DEF_DO(LefDefParser::defViasEnd(defData)); }
            ;

start_vias: K_VIAS NUMBER ';' { DEF_DO(LefDefParser::defViasStart(defData, $2)); }
          ;

via_entries: %empty
           | via_entries via_entry
           ;

via_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defViaName(defData, $3); }
           via_options ';' { DEF_DO(LefDefParser::defViaEnd(defData)); }
         ;

via_options: %empty
           | via_options via_option
           ;

via_option: '+' K_RECT { LefDefParser::defNameMode(defData, 1); } T_STRING via_mask pt pt
            { DEF_DO(LefDefParser::defViaRect(defData, $4, $5, $6, $7)); }
          | '+' K_POLYGON { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING via_mask
            { DEF_DO(LefDefParser::defViaPolygonStart(defData)); } polygon_pts
            { DEF_DO(LefDefParser::defViaPolygon(defData, $4, $5)); }
          | '+' K_PATTERNNAME { LefDefParser::defNameMode(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defViaPatternName(defData, $4)); }
          | '+' K_VIARULE { LefDefParser::defNameMode(defData, 1); } T_STRING
            '+' K_CUTSIZE NUMBER NUMBER
            '+' K_LAYERS { LefDefParser::defNameMode(defData, 3, 1); } T_STRING T_STRING T_STRING
            '+' K_CUTSPACING NUMBER NUMBER
            '+' K_ENCLOSURE NUMBER NUMBER NUMBER NUMBER
            { DEF_DO(LefDefParser::defViaRule(defData, $4, $12, $13, $14, {$7, $8, $17, $18, $21, $22, $23, $24})); }
          | '+' K_ROWCOL NUMBER NUMBER { DEF_DO(LefDefParser::defViaRowCol(defData, $3, $4)); }
          | '+' K_ORIGIN NUMBER NUMBER { DEF_DO(LefDefParser::defViaOrigin(defData, $3, $4)); }
          | '+' K_OFFSET NUMBER NUMBER NUMBER NUMBER { DEF_DO(LefDefParser::defViaOffset(defData, $3, $4, $5, $6)); }
          | '+' K_PATTERN { LefDefParser::defNameMode(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defViaCutPattern(defData, $4)); }
          | extension_stmt { DEF_DO(LefDefParser::defViaExtension(defData)); }
          ;

via_mask: %empty { $$ = 0; }
        | '+' K_MASK NUMBER { $$ = LefDefParser::saturatingInt($3); }
        ;

placement_status: K_PLACED { $$ = 2; }
                | K_FIXED { $$ = 3; }
                | K_COVER { $$ = 4; }
                ;

/* PINS */
pins_section: start_pins pin_entries K_END K_PINS { DEF_DO(LefDefParser::defPinsEnd(defData)); }
            ;

start_pins: K_PINS NUMBER ';' { DEF_DO(LefDefParser::defPinsStart(defData, $2)); }
          ;

pin_entries: %empty
           | pin_entries pin_entry
           ;

pin_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING
           '+' K_NET { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defPinSetup(defData, $3, $7); }
           pin_options ';' { DEF_DO(LefDefParser::defPinEnd(defData)); }
         ;

pin_options: %empty
           | pin_options pin_option
           ;

pin_option: '+' K_SPECIAL { LefDefParser::defPinSpecial(defData); }
          | extension_stmt { DEF_DO(LefDefParser::defPinExtension(defData)); }
          | '+' K_DIRECTION T_STRING { LefDefParser::defPinDirection(defData, $3); }
          | '+' K_NETEXPR QSTRING { DEF_DO(LefDefParser::defPinNetExpr(defData, $3)); }
          | '+' K_SUPPLYSENSITIVITY { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defPinSupplySensitivity(defData, $4)); }
          | '+' K_GROUNDSENSITIVITY { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defPinGroundSensitivity(defData, $4)); }
          | '+' K_USE pin_use { LefDefParser::defPinUse(defData, $3); }
          | '+' K_PORT { DEF_DO(LefDefParser::defPinPort(defData)); }
          | '+' K_LAYER { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defPinLayer(defData, $4)); } pin_shape_mask pin_shape_rule pt pt
            { LefDefParser::defPinLayerPoints(defData, $8, $9); }
          | '+' K_POLYGON { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defPinPolygon(defData, $4)); } pin_shape_mask pin_shape_rule polygon_pts
            { LefDefParser::defPinPolygonPoints(defData); }
          | '+' K_VIA { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING pin_via_mask '(' NUMBER NUMBER ')'
            { DEF_DO(LefDefParser::defPinVia(defData, $4, $7, $8)); }
          | '+' placement_status pt orient { DEF_DO(LefDefParser::defPinPlacement(defData, $2, $3, $4)); }
          | '+' pin_antenna NUMBER pin_antenna_layer { DEF_DO(LefDefParser::defPinAntenna(defData, $2, $3, $4)); }
          | '+' pin_antenna_car NUMBER K_LAYER { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
            { DEF_DO(LefDefParser::defPinAntenna(defData, $2, $3, $6)); }
          | '+' K_ANTENNAMODEL pin_oxide { DEF_DO(LefDefParser::defPinAntennaModel(defData, $3)); }
          ;

pin_use: K_SIGNAL { $$ = 0; }
       | K_POWER { $$ = 1; }
       | K_GROUND { $$ = 2; }
       | K_CLOCK { $$ = 3; }
       | K_TIEOFF { $$ = 4; }
       | K_ANALOG { $$ = 5; }
       | K_SCAN { $$ = 6; }
       | K_RESET { $$ = 7; }
       ;

pin_shape_mask: %empty
              | K_MASK NUMBER { DEF_DO(LefDefParser::defPinShapeMask(defData, $2)); }
              ;

pin_shape_rule: %empty
              | K_SPACING NUMBER { DEF_DO(LefDefParser::defPinShapeSpacing(defData, $2)); }
              | K_DESIGNRULEWIDTH NUMBER { DEF_DO(LefDefParser::defPinShapeDesignRuleWidth(defData, $2)); }
              ;

pin_via_mask: %empty { DEF_DO(LefDefParser::defPinViaMask(defData, 0)); }
            | K_MASK NUMBER { DEF_DO(LefDefParser::defPinViaMask(defData, $2)); }
            ;

pin_antenna: K_ANTENNAPINPARTIALMETALAREA { $$ = LefDefParser::defPinPartialMetalArea; }
           | K_ANTENNAPINPARTIALMETALSIDEAREA { $$ = LefDefParser::defPinPartialMetalSideArea; }
           | K_ANTENNAPINGATEAREA { $$ = LefDefParser::defPinGateArea; }
           | K_ANTENNAPINDIFFAREA { $$ = LefDefParser::defPinDiffArea; }
           | K_ANTENNAPINPARTIALCUTAREA { $$ = LefDefParser::defPinPartialCutArea; }
           ;

pin_antenna_car: K_ANTENNAPINMAXAREACAR { $$ = LefDefParser::defPinMaxAreaCar; }
               | K_ANTENNAPINMAXSIDEAREACAR { $$ = LefDefParser::defPinMaxSideAreaCar; }
               | K_ANTENNAPINMAXCUTCAR { $$ = LefDefParser::defPinMaxCutCar; }
               ;

pin_antenna_layer: %empty { $$ = nullptr; }
                 | K_LAYER { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING { $$ = $3; }
                 ;

pin_oxide: K_OXIDE1 { $$ = 1; }
         | K_OXIDE2 { $$ = 2; }
         | K_OXIDE3 { $$ = 3; }
         | K_OXIDE4 { $$ = 4; }
         ;

/* PINPROPERTIES */
pin_props_section: start_pin_props pin_prop_entries K_END K_PINPROPERTIES
                   { DEF_DO(LefDefParser::defPinPropsEnd(defData)); }
                 ;

start_pin_props: K_PINPROPERTIES NUMBER pin_props_semicolon { DEF_DO(LefDefParser::defPinPropsStart(defData, $2)); }
               ;

pin_props_semicolon: %empty
                   | ';'
                   ;

pin_prop_entries: %empty
                | pin_prop_entries pin_prop_entry
                ;

pin_prop_entry: '-' { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING
                { LefDefParser::defPinPropName(defData, $3, $4); } pin_prop_options ';'
                { DEF_DO(LefDefParser::defPinPropEnd(defData)); }
              ;

pin_prop_options: %empty
                | pin_prop_options '+' K_PROPERTY { LefDefParser::defPinPropPropertiesBegin(defData); } properties_opt
                  { LefDefParser::defPropertiesEnd(defData); }
                ;

/* COMPONENTMASKSHIFT and COMPONENTS */
comp_mask_shift: K_COMPSMASKSHIFT comp_mask_shift_layers ';'
                 { DEF_DO(LefDefParser::defComponentMaskShiftEnd(defData)); }
               ;

comp_mask_shift_layers: %empty
                      | comp_mask_shift_layers T_STRING { LefDefParser::defComponentMaskShiftLayer(defData, $2); }
                      ;

components_section: start_components comp_entries K_END K_COMPS { DEF_DO(LefDefParser::defComponentsEnd(defData)); }
                  ;

start_components: K_COMPS NUMBER ';' { DEF_DO(LefDefParser::defComponentsStart(defData, $2)); }
                ;

comp_entries: %empty
            | comp_entries comp_entry
            ;

comp_entry: '-' { LefDefParser::defNameMode(defData, LefDefParser::defNamesToEnd); } T_STRING T_STRING
            { LefDefParser::defComponentName(defData, $3, $4); } comp_nets comp_options ';'
            { DEF_DO(LefDefParser::defComponentEnd(defData)); }
          ;

comp_nets: %empty
         | comp_nets T_STRING { LefDefParser::defComponentNet(defData, $2); }
         | comp_nets '*' { LefDefParser::defComponentNet(defData, "*"); }
         ;

comp_options: %empty
            | comp_options comp_option
            ;

/* The net list ends at '+' or ';', where the tokenizer leaves name mode. The placement
   and source words are written out here: components are most of a design. */
comp_option: '+' K_COMP_GEN { LefDefParser::defNameMode(defData, 2); } T_STRING comp_generate_macro
             { LefDefParser::defComponentGenerate(defData, $4, $5); }
           | '+' K_SOURCE K_NETLIST { LefDefParser::defComponentSource(defData, 0); }
           | '+' K_SOURCE K_DIST { LefDefParser::defComponentSource(defData, 1); }
           | '+' K_SOURCE K_USER { LefDefParser::defComponentSource(defData, 2); }
           | '+' K_SOURCE K_TIMING { LefDefParser::defComponentSource(defData, 3); }
           | '+' K_PLACED pt orient { LefDefParser::defComponentPlacement(defData, 2, $3, $4); }
           | '+' K_FIXED pt orient { LefDefParser::defComponentPlacement(defData, 3, $3, $4); }
           | '+' K_COVER pt orient { LefDefParser::defComponentPlacement(defData, 4, $3, $4); }
           | '+' K_UNPLACED { LefDefParser::defComponentUnplaced(defData); }
           | '+' K_UNPLACED pt orient { LefDefParser::defComponentUnplacedAt(defData, $3, $4); }
           | '+' K_WEIGHT NUMBER { LefDefParser::defComponentWeight(defData, $3); }
           | '+' K_MASKSHIFT { LefDefParser::defNameMode(defData, 1); } T_STRING
             { DEF_DO(LefDefParser::defComponentMaskShift(defData, $4)); }
           | '+' K_FOREIGN { LefDefParser::defNameMode(defData, 1); } T_STRING comp_foreign_point orient
             { LefDefParser::defComponentForeign(defData, $4, $5, $6); }
           | '+' K_REGION { LefDefParser::defNameMode(defData, 1); } comp_region
           | '+' K_EEQMASTER { LefDefParser::defNameMode(defData, 1); } T_STRING
             { LefDefParser::defComponentEEQ(defData, $4); }
           | '+' K_HALO { DEF_DO(LefDefParser::defComponentHalo(defData)); } comp_halo_soft NUMBER NUMBER NUMBER NUMBER
             { LefDefParser::defComponentHaloEdges(defData, $5, $6, $7, $8); }
           | '+' K_ROUTEHALO NUMBER { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING
             { DEF_DO(LefDefParser::defComponentRouteHalo(defData, $3, $5, $6)); }
           | '+' K_PROPERTY { LefDefParser::defComponentPropertiesBegin(defData); } properties
             { LefDefParser::defPropertiesEnd(defData); }
           | extension_stmt { DEF_DO(LefDefParser::defComponentExtension(defData)); }
           ;

comp_generate_macro: %empty { $$ = nullptr; }
                   | T_STRING { $$ = $1; }
                   ;

comp_foreign_point: pt { $$ = $1; }
                  | NUMBER NUMBER { $$ = LefDefParser::defRoundedPoint($1, $2); }
                  ;

comp_region: T_STRING { LefDefParser::defComponentRegionName(defData, $1); }
           | comp_region_boxes
           ;

comp_region_boxes: pt pt { LefDefParser::defComponentRegionBox(defData, $1, $2); }
                 | comp_region_boxes pt pt { LefDefParser::defComponentRegionBox(defData, $2, $3); }
                 ;

comp_halo_soft: %empty
              | K_SOFT { DEF_DO(LefDefParser::defComponentHaloSoft(defData)); }
              ;

/* ROW, TRACKS, GCELLGRID */
row_rule: K_ROW { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING NUMBER NUMBER orient
          { LefDefParser::defRowStart(defData, $3, $4, $5, $6, $7); } row_do row_options ';'
          { DEF_DO(LefDefParser::defRowEnd(defData)); }
        ;

row_do: %empty { DEF_DO(LefDefParser::defRowWithoutDo(defData)); }
      | K_DO NUMBER K_BY NUMBER row_step { DEF_DO(LefDefParser::defRowDo(defData, $2, $4)); }
      ;

row_step: %empty { LefDefParser::defRowStep(defData, false, 0, 0); }
        | K_STEP NUMBER NUMBER { LefDefParser::defRowStep(defData, true, $2, $3); }
        ;

row_options: %empty
           | row_options '+' K_PROPERTY { LefDefParser::defRowPropertiesBegin(defData); } properties_opt
             { LefDefParser::defPropertiesEnd(defData); }
           ;

/* The one right-recursive list: each layer name stays on the stack until ';'. */
tracks_rule: K_TRACKS track_direction NUMBER { LefDefParser::defTrackStart(defData, $2); }
             K_DO NUMBER K_STEP NUMBER track_mask track_layers_opt ';'
             { DEF_DO(LefDefParser::defTrackEnd(defData, $3, $6, $8)); }
           ;

track_direction: K_X { $$ = 0; }
               | K_Y { $$ = 1; }
               ;

track_mask: %empty
          | K_MASK NUMBER track_same_mask { DEF_DO(LefDefParser::defTrackMask(defData, $2, $3)); }
          ;

track_same_mask: %empty { $$ = 0; }
               | K_SAMEMASK { $$ = 1; }
               ;

track_layers_opt: %empty
                | K_LAYER { LefDefParser::defNameModeKeepNumbers(defData, 1000); } track_layers
                  { LefDefParser::defNameModeKeepNumbers(defData, 0); }
                ;

track_layers: track_layer
            | track_layer track_layers
            ;

track_layer: T_STRING { LefDefParser::defTrackLayer(defData, $1); }
           ;

gcellgrid_rule: K_GCELLGRID track_direction NUMBER K_DO NUMBER K_STEP NUMBER ';'
                { DEF_DO(LefDefParser::defGcellGrid(defData, $2, $3, $5, $7)); }
              ;

/* NONDEFAULTRULES: one rule or more. */
nondefault_section: start_nondefaults nondefault_rules K_END K_NONDEFAULTRULES
                    { DEF_DO(LefDefParser::defNonDefaultsEnd(defData)); }
                  ;

start_nondefaults: K_NONDEFAULTRULES NUMBER ';' { DEF_DO(LefDefParser::defNonDefaultsStart(defData, $2)); }
                 ;

nondefault_rules: nondefault_rule
                | nondefault_rules nondefault_rule
                ;

nondefault_rule: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defNonDefaultName(defData, $3); }
                 nondefault_options ';' { DEF_DO(LefDefParser::defNonDefaultEnd(defData)); }
               ;

nondefault_options: %empty
                  | nondefault_options nondefault_option
                  ;

nondefault_option: '+' K_HARDSPACING { LefDefParser::defNonDefaultHardSpacing(defData); }
                 | '+' K_LAYER { LefDefParser::defNameMode(defData, 1); } T_STRING K_WIDTH NUMBER
                   { LefDefParser::defNonDefaultLayer(defData, $4, $6); } nondefault_layer_values
                 | '+' K_VIA { LefDefParser::defNameMode(defData, 1); } T_STRING
                   { LefDefParser::defNonDefaultVia(defData, $4); }
                 | '+' K_VIARULE { LefDefParser::defNameMode(defData, 1); } T_STRING
                   { LefDefParser::defNonDefaultViaRule(defData, $4); }
                 | '+' K_MINCUTS { LefDefParser::defNameMode(defData, 1); } T_STRING NUMBER
                   { LefDefParser::defNonDefaultMinCuts(defData, $4, $5); }
                 | '+' K_PROPERTY { LefDefParser::defNonDefaultPropertiesBegin(defData); } properties_opt
                   { LefDefParser::defPropertiesEnd(defData); }
                 ;

nondefault_layer_values: %empty
                       | nondefault_layer_values nondefault_layer_value_kind NUMBER
                         { LefDefParser::defNonDefaultLayerValue(defData, $2, $3); }
                       ;

nondefault_layer_value_kind: K_DIAGWIDTH { $$ = LefDefParser::defNonDefaultDiagWidth; }
                           | K_SPACING { $$ = LefDefParser::defNonDefaultSpacing; }
                           | K_WIREEXT { $$ = LefDefParser::defNonDefaultWireExt; }
                           ;

pin_cap_rule: start_def_cap pin_caps end_def_cap
            ;

start_def_cap: K_DEFAULTCAP NUMBER { DEF_DO(LefDefParser::defDefaultCapStart(defData, $2)); }
             ;

pin_caps: %empty
        | pin_caps pin_cap
        ;

pin_cap: K_MINPINS NUMBER K_WIRECAP NUMBER ';' { DEF_DO(LefDefParser::defPinCapEntry(defData, $2, $4)); }
       ;

end_def_cap: K_END K_DEFAULTCAP
           ;

prop_def_section: K_PROPERTYDEFINITIONS { DEF_DO(LefDefParser::defPropDefStart(defData)); }
                  property_defs K_END K_PROPERTYDEFINITIONS { DEF_DO(LefDefParser::defPropDefEnd(defData)); }
                ;

property_defs: %empty
             | property_defs property_def
             ;

property_def: prop_kind { LefDefParser::defPropDefBegin(defData); } T_STRING property_type_and_val ';'
              { DEF_DO(LefDefParser::defPropDefStatement(defData, $1, $3)); }
            | error ';' { yyerrok; }
            ;

prop_kind: K_DESIGN { $$ = LefDefParser::defPropDesign; }
         | K_NET { $$ = LefDefParser::defPropNet; }
         | K_SNET { $$ = LefDefParser::defPropSNet; }
         | K_REGION { $$ = LefDefParser::defPropRegion; }
         | K_GROUP { $$ = LefDefParser::defPropGroup; }
         | K_COMPONENT { $$ = LefDefParser::defPropComponent; }
         | K_ROW { $$ = LefDefParser::defPropRow; }
         | K_COMPONENTPIN { $$ = LefDefParser::defPropComponentPin; }
         | K_NONDEFAULTRULE { $$ = LefDefParser::defPropNonDefault; }
         ;

property_type_and_val: K_INTEGER { LefDefParser::defRealNumberMode(defData, 0); } opt_range opt_num
                       { LefDefParser::defPropDefType(defData, 'I', nullptr); }
                     | K_REAL { LefDefParser::defRealNumberMode(defData, 1); } opt_range opt_num
                       { LefDefParser::defPropDefType(defData, 'R', nullptr); LefDefParser::defRealNumberMode(defData, 0); }
                     | K_STRING { LefDefParser::defPropDefType(defData, 'S', nullptr); }
                     | K_STRING QSTRING { LefDefParser::defPropDefType(defData, 'Q', $2); }
                     | K_NAMEMAPSTRING T_STRING { LefDefParser::defPropDefType(defData, 'N', $2); }
                     ;

opt_range: %empty
         | K_RANGE NUMBER NUMBER { LefDefParser::defPropDefRange(defData, $2, $3); }
         ;

opt_num: %empty
       | NUMBER { LefDefParser::defPropDefNumber(defData, $1); }
       ;

/* NETS: entries with connections, options, subnets and routed paths. The entry
   head (name or MUSTJOIN and the connections) is shared with SPECIALNETS. */
nets_section: start_nets net_entries end_nets
            ;

start_nets: K_NETS NUMBER ';' { DEF_DO(LefDefParser::defNetsStart(defData, $2)); }
          ;

end_nets: K_END K_NETS { DEF_DO(LefDefParser::defNetsEnd(defData)); }
        ;

net_entries: %empty
           | net_entries net_entry
           ;

net_entry: net_head net_options ';' { DEF_DO(LefDefParser::defNetEntryEnd(defData)); }
         ;

net_head: '-' { LefDefParser::defNetEntryStart(defData); } net_name_and_connections
        ;

net_name_and_connections:
    T_STRING { DEF_DO(LefDefParser::defNetName(defData, $1)); } net_connections
    { LefDefParser::defNetConnectionsEnd(defData); }
  | K_MUSTJOIN '(' T_STRING { LefDefParser::defNameMode(defData, 1); } T_STRING ')'
    { LefDefParser::defNetMustJoin(defData, $3, $5); }
  ;

net_connections: %empty
               | net_connections net_connection
               ;

net_connection:
    '(' T_STRING { LefDefParser::defNameMode(defData, LefDefParser::defNamesToEnd); } T_STRING conn_option ')'
    { LefDefParser::defNetConnection(defData, $2, $4, $5); }
  | '(' '*' { LefDefParser::defNameMode(defData, 1); } T_STRING conn_option ')'
    { LefDefParser::defNetConnection(defData, "*", $4, $5); }
  | '(' K_PIN { LefDefParser::defNameMode(defData, 1); } T_STRING conn_option ')'
    { LefDefParser::defNetConnection(defData, "PIN", $4, $5); }
  ;

conn_option: %empty { $$ = 0; }
           | '+' K_SYNTHESIZED { $$ = 1; }
           | extension_stmt { DEF_DO(LefDefParser::defNetConnectionExt(defData)); $$ = 0; }
           ;

net_options: %empty
           | net_options net_option
           ;

net_option:
    '+' net_route_word { LefDefParser::defNetWiringStart(defData, $2); } paths
    { LefDefParser::defNetWiringEnd(defData); }
  | '+' K_NOSHIELD { LefDefParser::defNetNoShieldStart(defData); } paths
    { LefDefParser::defNetNoShieldEnd(defData); }
  | '+' K_SOURCE net_source_word { LefDefParser::defNetSource(defData, $3); }
  | '+' K_FIXEDBUMP { DEF_DO(LefDefParser::defNetFixedBump(defData)); }
  | '+' K_FREQUENCY { LefDefParser::defRealNumberMode(defData, 1); } NUMBER
    { DEF_DO(LefDefParser::defNetFrequency(defData, $4)); }
  | '+' K_ORIGINAL { LefDefParser::defNameMode(defData, 1); } T_STRING
    { LefDefParser::defNetOriginal(defData, $4); }
  | '+' K_PATTERN pattern_word { LefDefParser::defNetPattern(defData, $3); }
  | '+' K_WEIGHT NUMBER { LefDefParser::defNetWeight(defData, $3); }
  | '+' K_XTALK NUMBER { LefDefParser::defNetXTalk(defData, $3); }
  | '+' K_ESTCAP NUMBER { LefDefParser::defNetCap(defData, $3); }
  | '+' K_USE use_word { LefDefParser::defNetUse(defData, $3); }
  | '+' K_STYLE NUMBER { LefDefParser::defNetStyle(defData, $3); }
  | '+' K_NONDEFAULTRULE { LefDefParser::defNameMode(defData, 1); } T_STRING
    { DEF_DO(LefDefParser::defNetNonDefaultRule(defData, $4)); }
  | '+' K_VPIN { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defNetVpin(defData, $4); }
    vpin_layer pt pt { LefDefParser::defNetVpinPoints(defData); } vpin_placement
    { LefDefParser::defNetVpinEnd(defData, $7, $8); }
  | '+' K_SHIELDNET { LefDefParser::defNameMode(defData, 1); } T_STRING
    { LefDefParser::defNetShieldNet(defData, $4); }
  | '+' K_SUBNET { LefDefParser::defSubnetStart(defData); } T_STRING
    { DEF_DO(LefDefParser::defSubnetName(defData, $4)); } subnet_connections
    { LefDefParser::defSubnetConnectionsEnd(defData); } subnet_options { LefDefParser::defSubnetEnd(defData); }
  | '+' K_PROPERTY { LefDefParser::defNetPropertiesBegin(defData); } properties
    { LefDefParser::defPropertiesEnd(defData); }
  | extension_stmt { DEF_DO(LefDefParser::defNetExt(defData)); }
  ;

net_route_word: K_FIXED { $$ = LefDefParser::defWord("FIXED"); }
              | K_COVER { $$ = LefDefParser::defWord("COVER"); }
              | K_ROUTED { $$ = LefDefParser::defWord("ROUTED"); }
              ;

net_source_word: K_NETLIST { $$ = LefDefParser::defWord("NETLIST"); }
               | K_DIST { $$ = LefDefParser::defWord("DIST"); }
               | K_USER { $$ = LefDefParser::defWord("USER"); }
               | K_TIMING { $$ = LefDefParser::defWord("TIMING"); }
               | K_TEST { $$ = LefDefParser::defWord("TEST"); }
               ;

pattern_word: K_BALANCED { $$ = LefDefParser::defWord("BALANCED"); }
            | K_STEINER { $$ = LefDefParser::defWord("STEINER"); }
            | K_TRUNK { $$ = LefDefParser::defWord("TRUNK"); }
            | K_WIREDLOGIC { $$ = LefDefParser::defWord("WIREDLOGIC"); }
            ;

use_word: K_SIGNAL { $$ = LefDefParser::defWord("SIGNAL"); }
        | K_POWER { $$ = LefDefParser::defWord("POWER"); }
        | K_GROUND { $$ = LefDefParser::defWord("GROUND"); }
        | K_CLOCK { $$ = LefDefParser::defWord("CLOCK"); }
        | K_TIEOFF { $$ = LefDefParser::defWord("TIEOFF"); }
        | K_ANALOG { $$ = LefDefParser::defWord("ANALOG"); }
        | K_SCAN { $$ = LefDefParser::defWord("SCAN"); }
        | K_RESET { $$ = LefDefParser::defWord("RESET"); }
        ;

vpin_layer: %empty
          | K_LAYER { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING { LefDefParser::defNetVpinLayer(defData, $3); }
          ;

vpin_placement: %empty
              | vpin_status pt orient { LefDefParser::defNetVpinPlacement(defData, $1, $2, $3); }
              ;

vpin_status: K_PLACED { $$ = LefDefParser::defWord("PLACED"); }
           | K_FIXED { $$ = LefDefParser::defWord("FIXED"); }
           | K_COVER { $$ = LefDefParser::defWord("COVER"); }
           ;

subnet_connections: %empty
                  | subnet_connections subnet_connection
                  ;

subnet_connection: '(' { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING subnet_synthesized ')'
                   { LefDefParser::defSubnetPin(defData, $3, $4, $5); }
                 ;

subnet_synthesized: %empty { $$ = 0; }
                  | '+' K_SYNTHESIZED { $$ = 1; }
                  ;

subnet_options: %empty
              | subnet_options subnet_option
              ;

subnet_option: subnet_route_word { LefDefParser::defSubnetWiringStart(defData, $1); } paths
               { LefDefParser::defSubnetWiringEnd(defData); }
             | K_NONDEFAULTRULE { LefDefParser::defNameMode(defData, 1); } T_STRING
               { LefDefParser::defSubnetNonDefault(defData, $3); }
             ;

subnet_route_word: net_route_word
                 | K_NOSHIELD { $$ = LefDefParser::defWord("NOSHIELD"); }
                 ;

/* Routed paths of NETS wires; the first point and the items after it are shared
   with the special paths of SPECIALNETS. */
paths: path { DEF_DO(LefDefParser::defNetPathDone(defData)); }
     | paths K_NEW { LefDefParser::defNameModeKeepNumbers(defData, 1); } path { DEF_DO(LefDefParser::defNetPathDone(defData)); }
     ;

path: T_STRING { DEF_DO(LefDefParser::defPathLayer(defData, $1)); } path_options path_first_point path_items
      { LefDefParser::defPathEnd(defData); }
    ;

path_options: %empty
            | path_options path_option
            ;

path_option: K_TAPER { LefDefParser::defPathTaper(defData); }
           | K_TAPERRULE { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
             { LefDefParser::defPathTaperRule(defData, $3); }
           | K_STYLE NUMBER { DEF_DO(LefDefParser::defPathStyle(defData, $2)); }
           ;

path_first_point: path_pt { LefDefParser::defPathFirstPoint(defData); }
                ;

path_items: %empty
          | path_items path_item
          ;

path_item: path_via { DEF_DO(LefDefParser::defPathVia(defData, 0)); }
         | K_MASK NUMBER { DEF_DO(LefDefParser::defPathMask(defData, $2)); } path_via
           { DEF_DO(LefDefParser::defPathVia(defData, 1)); }
         | K_VIRTUAL virtual_pt { DEF_DO(LefDefParser::defPathVirtual(defData)); }
         | K_RECT '(' NUMBER NUMBER NUMBER NUMBER ')'
           { DEF_DO(LefDefParser::defPathRect(defData, 0, $3, $4, $5, $6)); }
         | K_MASK NUMBER { DEF_DO(LefDefParser::defPathMask(defData, $2)); } K_RECT
           { LefDefParser::defNameModeKeepNumbers(defData, 6); } '(' NUMBER NUMBER NUMBER NUMBER ')'
           { DEF_DO(LefDefParser::defPathRect(defData, 1, $7, $8, $9, $10)); }
         | K_MASK NUMBER { DEF_DO(LefDefParser::defPathMask(defData, $2)); } path_pt
           { LefDefParser::defPathPoint(defData, 1); }
         | path_pt { LefDefParser::defPathPoint(defData, 0); }
         ;

path_via: T_STRING { LefDefParser::defPathViaName(defData, $1, -1); }
        | T_STRING orient { LefDefParser::defPathViaName(defData, $1, $2); }
        | T_STRING K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER
          { LefDefParser::defPathViaName(defData, $1, -1); LefDefParser::defPathViaArray(defData, $3, $5, $7, $8); }
        | T_STRING orient K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER
          { LefDefParser::defPathViaName(defData, $1, $2); LefDefParser::defPathViaArray(defData, $4, $6, $8, $9); }
        ;

path_pt: '(' NUMBER NUMBER ')' { LefDefParser::defPathPt(defData, $2, $3); }
       | '(' '*' NUMBER ')' { LefDefParser::defPathPtStarX(defData, $3); }
       | '(' NUMBER '*' ')' { LefDefParser::defPathPtStarY(defData, $2); }
       | '(' '*' '*' ')' { LefDefParser::defPathPtStarStar(defData); }
       | '(' NUMBER NUMBER NUMBER ')' { LefDefParser::defPathPt(defData, $2, $3); LefDefParser::defPathExt(defData, $4); }
       | '(' '*' NUMBER NUMBER ')' { LefDefParser::defPathPtStarX(defData, $3); LefDefParser::defPathExt(defData, $4); }
       | '(' NUMBER '*' NUMBER ')' { LefDefParser::defPathPtStarY(defData, $2); LefDefParser::defPathExt(defData, $4); }
       | '(' '*' '*' NUMBER ')' { LefDefParser::defPathPtStarStar(defData); LefDefParser::defPathExt(defData, $4); }
       ;

virtual_pt: '(' NUMBER NUMBER ')' { LefDefParser::defPathPt(defData, $2, $3); }
          | '(' '*' NUMBER ')' { LefDefParser::defPathPtStarX(defData, $3); }
          | '(' NUMBER '*' ')' { LefDefParser::defPathPtStarY(defData, $2); }
          | '(' '*' '*' ')' { LefDefParser::defPathPtStarStar(defData); }
          ;

/* SPECIALNETS: the NETS entry head, special wiring, shield wiring, stand-alone
   shapes and the special-net rules. */
snets_section: start_snets snet_entries end_snets
             ;

start_snets: K_SNETS NUMBER ';' { DEF_DO(LefDefParser::defSpecialNetsStart(defData, $2)); }
           ;

end_snets: K_END K_SNETS { DEF_DO(LefDefParser::defSpecialNetsEnd(defData)); }
         ;

snet_entries: %empty
            | snet_entries snet_entry
            ;

snet_entry: net_head snet_options ';' { DEF_DO(LefDefParser::defSpecialNetEnd(defData)); }
          ;

snet_options: %empty
            | snet_options snet_option
            ;

snet_option:
    '+' snet_route_word { LefDefParser::defSpecialWiringStart(defData, $2); } spaths
    { DEF_DO(LefDefParser::defSpecialWiringEnd(defData)); }
  | '+' snet_route_word { LefDefParser::defSpecialShapeStatus(defData, $2); }
  | '+' K_SHIELD { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defShieldNet(defData, $4); }
    shield_wiring
  | '+' K_SHAPE shape_word { LefDefParser::defSpecialShape(defData, $3); }
  | '+' K_MASK NUMBER { DEF_DO(LefDefParser::defSpecialMask(defData, $3)); }
  | '+' K_POLYGON { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING
    { DEF_DO(LefDefParser::defSpecialPolygonStart(defData)); } polygon_pts
    { DEF_DO(LefDefParser::defSpecialPolygon(defData, $4)); }
  | '+' K_RECT { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING pt pt
    { DEF_DO(LefDefParser::defSpecialRect(defData, $4, $5, $6)); }
  | '+' K_VIA { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING opt_orient
    { DEF_DO(LefDefParser::defSpecialViaStart(defData)); } firstPt otherPts
    { DEF_DO(LefDefParser::defSpecialVia(defData, $4, $5)); }
  | '+' K_WIDTH { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING NUMBER
    { LefDefParser::defSpecialWidth(defData, $4, $5); }
  | '+' K_VOLTAGE { LefDefParser::defNameMode(defData, 1); } T_STRING
    { DEF_DO(LefDefParser::defSpecialVoltage(defData, $4)); }
  | '+' K_SPACING { LefDefParser::defNameModeKeepNumbers(defData, 1); } T_STRING NUMBER
    { LefDefParser::defSpecialSpacing(defData, $4, $5); } spacing_range
  | '+' K_SOURCE snet_source_word { LefDefParser::defSpecialSource(defData, $3); }
  | '+' K_FIXEDBUMP { LefDefParser::defSpecialFixedBump(defData); }
  | '+' K_FREQUENCY NUMBER { LefDefParser::defSpecialFrequency(defData, $3); }
  | '+' K_ORIGINAL { LefDefParser::defNameMode(defData, 1); } T_STRING
    { LefDefParser::defSpecialOriginal(defData, $4); }
  | '+' K_PATTERN pattern_word { LefDefParser::defSpecialPattern(defData, $3); }
  | '+' K_WEIGHT NUMBER { LefDefParser::defSpecialWeight(defData, $3); }
  | '+' K_ESTCAP NUMBER { LefDefParser::defSpecialCap(defData, $3); }
  | '+' K_USE use_word { LefDefParser::defSpecialUse(defData, $3); }
  | '+' K_STYLE NUMBER { LefDefParser::defSpecialStyle(defData, $3); }
  | '+' K_PROPERTY { LefDefParser::defSpecialNetPropertiesBegin(defData); } properties
    { LefDefParser::defPropertiesEnd(defData); }
  | extension_stmt { DEF_DO(LefDefParser::defNetExt(defData)); }
  ;

snet_route_word: net_route_word
               ;

snet_source_word: K_NETLIST { $$ = LefDefParser::defWord("NETLIST"); }
                | K_DIST { $$ = LefDefParser::defWord("DIST"); }
                | K_USER { $$ = LefDefParser::defWord("USER"); }
                | K_TIMING { $$ = LefDefParser::defWord("TIMING"); }
                ;

shape_word: K_RING { $$ = LefDefParser::defWord("RING"); }
          | K_STRIPE { $$ = LefDefParser::defWord("STRIPE"); }
          | K_FOLLOWPIN { $$ = LefDefParser::defWord("FOLLOWPIN"); }
          | K_IOWIRE { $$ = LefDefParser::defWord("IOWIRE"); }
          | K_COREWIRE { $$ = LefDefParser::defWord("COREWIRE"); }
          | K_BLOCKWIRE { $$ = LefDefParser::defWord("BLOCKWIRE"); }
          | K_FILLWIRE { $$ = LefDefParser::defWord("FILLWIRE"); }
          | K_FILLWIREOPC { $$ = LefDefParser::defWord("FILLWIREOPC"); }
          | K_DRCFILL { $$ = LefDefParser::defWord("DRCFILL"); }
          | K_BLOCKAGEWIRE { $$ = LefDefParser::defWord("BLOCKAGEWIRE"); }
          | K_PADRING { $$ = LefDefParser::defWord("PADRING"); }
          | K_BLOCKRING { $$ = LefDefParser::defWord("BLOCKRING"); }
          ;

opt_orient: %empty { $$ = 0; }
          | orient
          ;

spacing_range: %empty
             | K_RANGE NUMBER NUMBER { LefDefParser::defSpecialSpacingRange(defData, $2, $3); }
             ;

shield_wiring: %empty { LefDefParser::defShieldWithoutPaths(defData); }
             | { LefDefParser::defShieldPathsStart(defData); } spaths { DEF_DO(LefDefParser::defShieldPathsEnd(defData)); }
             ;

spaths: spath { DEF_DO(LefDefParser::defSpecialPathDone(defData)); }
      | spaths K_NEW { LefDefParser::defNameModeKeepNumbers(defData, 1); } spath
        { DEF_DO(LefDefParser::defSpecialPathDone(defData)); }
      ;

spath: T_STRING { LefDefParser::defSpecialPathLayer(defData, $1); } NUMBER
       { LefDefParser::defSpecialPathWidth(defData, $3); } spath_options path_first_point path_items
       { LefDefParser::defPathEnd(defData); }
     ;

spath_options: %empty
             | spath_options spath_option
             ;

spath_option: '+' K_SHAPE shape_word { DEF_DO(LefDefParser::defPathShape(defData, $3)); }
            | '+' K_STYLE NUMBER { DEF_DO(LefDefParser::defSpecialPathStyle(defData, $3)); }
            ;

/* BLOCKAGES, SLOTS, FILLS and STYLES. */
blockage_section: K_BLOCKAGES NUMBER ';' { DEF_DO(LefDefParser::defBlockagesStart(defData, $2)); } blockage_entries
                  K_END K_BLOCKAGES { DEF_DO(LefDefParser::defBlockagesEnd(defData)); }
                ;

blockage_entries: %empty
                | blockage_entries blockage_entry
                ;

blockage_entry: '-' K_LAYER { LefDefParser::defNameMode(defData, 1); } T_STRING
                { DEF_DO(LefDefParser::defBlockageLayer(defData, $4)); } layer_blockage_options blockage_shapes ';'
                { DEF_DO(LefDefParser::defBlockageEnd(defData)); }
              | '-' K_PLACEMENT { DEF_DO(LefDefParser::defBlockagePlacement(defData)); } placement_blockage_options
                blockage_shapes ';' { DEF_DO(LefDefParser::defBlockageEnd(defData)); }
              ;

layer_blockage_options: %empty
                      | layer_blockage_options layer_blockage_option
                      ;

layer_blockage_option: '+' K_SPACING NUMBER { DEF_DO(LefDefParser::defBlockageSpacing(defData, $3)); }
                     | '+' K_DESIGNRULEWIDTH NUMBER { DEF_DO(LefDefParser::defBlockageRuleWidth(defData, $3)); }
                     | '+' K_MASK NUMBER { DEF_DO(LefDefParser::defBlockageMask(defData, $3)); }
                     | '+' K_COMPONENT { LefDefParser::defNameMode(defData, 1); } T_STRING
                       { DEF_DO(LefDefParser::defBlockageLayerComponent(defData, $4)); }
                     | '+' K_SLOTS { DEF_DO(LefDefParser::defBlockageSlots(defData)); }
                     | '+' K_FILLS { DEF_DO(LefDefParser::defBlockageFills(defData)); }
                     | '+' K_PUSHDOWN { DEF_DO(LefDefParser::defBlockageLayerPushdown(defData)); }
                     | '+' K_EXCEPTPGNET { DEF_DO(LefDefParser::defBlockageExceptPgNet(defData)); }
                     ;

placement_blockage_options: %empty
                          | placement_blockage_options placement_blockage_option
                          ;

placement_blockage_option: '+' K_COMPONENT { LefDefParser::defNameMode(defData, 1); } T_STRING
                           { DEF_DO(LefDefParser::defBlockagePlacementComponent(defData, $4)); }
                         | '+' K_PUSHDOWN { DEF_DO(LefDefParser::defBlockagePlacementPushdown(defData)); }
                         | '+' K_SOFT { DEF_DO(LefDefParser::defBlockageSoft(defData)); }
                         | '+' K_PARTIAL NUMBER { DEF_DO(LefDefParser::defBlockagePartial(defData, $3)); }
                         ;

blockage_shapes: blockage_shape
               | blockage_shapes blockage_shape
               ;

blockage_shape: K_RECT pt pt { LefDefParser::defBlockageRect(defData, $2, $3); }
              | K_POLYGON { LefDefParser::defBlockagePolygonStart(defData); } polygon_pts
                { DEF_DO(LefDefParser::defBlockagePolygon(defData)); }
              ;

slot_section: K_SLOTS NUMBER ';' { DEF_DO(LefDefParser::defSlotsStart(defData, $2)); } slot_entries
              K_END K_SLOTS { DEF_DO(LefDefParser::defSlotsEnd(defData)); }
            ;

slot_entries: %empty
            | slot_entries slot_entry
            ;

slot_entry: '-' K_LAYER { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defSlotLayer(defData, $4); }
            slot_shapes ';' { DEF_DO(LefDefParser::defSlotEnd(defData)); }
          ;

slot_shapes: slot_shape
           | slot_shapes slot_shape
           ;

slot_shape: K_RECT pt pt { LefDefParser::defSlotRect(defData, $2, $3); }
          | K_POLYGON { LefDefParser::defSlotPolygonStart(defData); } polygon_pts
            { LefDefParser::defSlotPolygon(defData); }
          ;

fill_section: K_FILLS NUMBER ';' { DEF_DO(LefDefParser::defFillsStart(defData, $2)); } fill_entries
              K_END K_FILLS { DEF_DO(LefDefParser::defFillsEnd(defData)); }
            ;

fill_entries: %empty
            | fill_entries fill_entry
            ;

fill_entry: '-' K_LAYER { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defFillLayer(defData, $4); }
            fill_layer_options fill_shapes ';' { DEF_DO(LefDefParser::defFillLayerEnd(defData)); }
          | '-' K_VIA { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defFillVia(defData, $4); }
            fill_via_options firstPt otherPts { DEF_DO(LefDefParser::defFillViaEnd(defData)); } ';'
          ;

fill_layer_options: %empty
                  | fill_layer_options fill_layer_option
                  ;

fill_layer_option: '+' K_OPC { DEF_DO(LefDefParser::defFillLayerOpc(defData)); }
                 | '+' K_MASK NUMBER { DEF_DO(LefDefParser::defFillMask(defData, $3)); }
                 ;

fill_via_options: %empty
                | fill_via_options fill_via_option
                ;

fill_via_option: '+' K_OPC { DEF_DO(LefDefParser::defFillViaOpc(defData)); }
               | '+' K_MASK NUMBER { DEF_DO(LefDefParser::defFillMask(defData, $3)); }
               ;

fill_shapes: fill_shape
           | fill_shapes fill_shape
           ;

fill_shape: K_RECT pt pt { LefDefParser::defFillRect(defData, $2, $3); }
          | K_POLYGON { LefDefParser::defFillPolygonStart(defData); } polygon_pts
            { DEF_DO(LefDefParser::defFillPolygon(defData)); }
          ;

styles_section: K_STYLES NUMBER ';' { DEF_DO(LefDefParser::defStylesStart(defData, $2)); } style_entries
                K_END K_STYLES { DEF_DO(LefDefParser::defStylesEnd(defData)); }
              ;

style_entries: %empty
             | style_entries style_entry
             ;

style_entry: '-' K_STYLE NUMBER { LefDefParser::defStyleStart(defData, $3); } firstPt nextPt otherPts ';'
             { DEF_DO(LefDefParser::defStyleEnd(defData)); }
           ;

/* SCANCHAINS. */
scanchains_section: K_SCANCHAINS NUMBER ';' { DEF_DO(LefDefParser::defScanchainsStart(defData, $2)); } scan_chains
                    K_END K_SCANCHAINS { DEF_DO(LefDefParser::defScanchainsEnd(defData)); }
                  ;

scan_chains: %empty
           | scan_chains scan_chain
           ;

scan_chain: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defScanchainName(defData, $3); }
            scan_options ';' { DEF_DO(LefDefParser::defScanchainEnd(defData)); }
          ;

scan_options: %empty
            | scan_options scan_option
            ;

scan_option: '+' K_START { LefDefParser::defNameMode(defData, 2); } T_STRING scan_pin
             { LefDefParser::defScanchainStart(defData, $4, $5); }
           | '+' K_STOP { LefDefParser::defNameMode(defData, 2); } T_STRING scan_pin
             { LefDefParser::defScanchainStop(defData, $4, $5); }
           | '+' K_FLOATING { LefDefParser::defNameMode(defData, 1); } floating_list
             { LefDefParser::defNameMode(defData, 0); }
           | '+' K_ORDERED { LefDefParser::defScanchainOrdered(defData); } ordered_list
             { LefDefParser::defNameMode(defData, 0); }
           | '+' K_COMMONSCANPINS { LefDefParser::defNameMode(defData, 10); } common_pins
             { LefDefParser::defNameMode(defData, 0); }
           | '+' K_PARTITION { LefDefParser::defNameMode(defData, 1); } T_STRING partition_maxbits
             { DEF_DO(LefDefParser::defScanchainPartition(defData, $4, $5)); }
           | extension_stmt { DEF_DO(LefDefParser::defScanchainExt(defData)); }
           ;

scan_pin: %empty { $$ = LefDefParser::defWord(""); }
        | T_STRING
        ;

floating_list: %empty
             | floating_list T_STRING { LefDefParser::defScanchainFloating(defData, $2); } floating_groups
               { LefDefParser::defNameMode(defData, 1); }
             ;

floating_groups: %empty
               | floating_group
               | floating_group floating_group
               | floating_group floating_group floating_group
               ;

floating_group: '(' T_STRING T_STRING ')' { LefDefParser::defScanchainFloatingGroup(defData, $2, $3); }
              ;

ordered_list: %empty
            | ordered_list T_STRING { LefDefParser::defScanchainOrderedInst(defData, $2); } ordered_groups
              { LefDefParser::defNameMode(defData, 1); }
            ;

ordered_groups: %empty
              | ordered_group
              | ordered_group ordered_group
              | ordered_group ordered_group ordered_group
              ;

ordered_group: '(' T_STRING T_STRING ')' { LefDefParser::defScanchainOrderedGroup(defData, $2, $3); }
             ;

common_pins: %empty
           | common_pin
           | common_pin common_pin
           ;

common_pin: '(' T_STRING T_STRING ')' { LefDefParser::defScanchainCommonPin(defData, $2, $3); }
          ;

partition_maxbits: %empty { $$ = -1; }
                 | K_MAXBITS NUMBER { $$ = LefDefParser::saturatingRound($2); }
                 ;

/* ASSERTIONS and CONSTRAINTS (one item syntax), FLOORPLANCONSTRAINTS and
   TIMINGDISABLES. */
assertions_section: K_ASSERTIONS NUMBER ';' { DEF_DO(LefDefParser::defAssertionsStart(defData, $2)); }
                    constraint_items K_END K_ASSERTIONS { DEF_DO(LefDefParser::defAssertionsEnd(defData)); }
                  ;

constraints_section: K_CONSTRAINTS NUMBER ';' { DEF_DO(LefDefParser::defConstraintsStart(defData, $2)); }
                     constraint_items K_END K_CONSTRAINTS { DEF_DO(LefDefParser::defConstraintsEnd(defData)); }
                   ;

constraint_items: %empty
                | constraint_items constraint_item
                ;

constraint_item: '-' operand delays ';' { DEF_DO(LefDefParser::defConstraintItemEnd(defData, 1)); }
               | '-' K_WIREDLOGIC { LefDefParser::defNameMode(defData, 1); } T_STRING opt_plus K_MAXDIST NUMBER ';'
                 { LefDefParser::defWiredLogic(defData, $4, $7); DEF_DO(LefDefParser::defConstraintItemEnd(defData, 0)); }
               ;

opt_plus: %empty
        | '+'
        ;

operand: K_NET { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defConstraintNet(defData, $3); }
       | K_PATH { LefDefParser::defNameMode(defData, 4); } T_STRING T_STRING T_STRING T_STRING
         { LefDefParser::defConstraintPath(defData, $3, $4, $5, $6); }
       | K_SUM '(' operand_list ')' { LefDefParser::defConstraintSum(defData); }
       | K_DIFF '(' operand_list ')' { LefDefParser::defConstraintDiff(defData); }
       ;

operand_list: operand
            | operand_list operand
            | operand_list ',' operand
            ;

delays: %empty
      | delays delay
      ;

delay: '+' K_RISEMIN NUMBER { LefDefParser::defConstraintDelay(defData, 'r', 'n', $3); }
     | '+' K_RISEMAX NUMBER { LefDefParser::defConstraintDelay(defData, 'r', 'x', $3); }
     | '+' K_FALLMIN NUMBER { LefDefParser::defConstraintDelay(defData, 'f', 'n', $3); }
     | '+' K_FALLMAX NUMBER { LefDefParser::defConstraintDelay(defData, 'f', 'x', $3); }
     ;

fpc_section: K_FPC NUMBER ';' { DEF_DO(LefDefParser::defFpcStart(defData, $2)); } fpc_entries
             K_END K_FPC { DEF_DO(LefDefParser::defFpcEnd(defData)); }
           ;

fpc_entries: %empty
           | fpc_entries fpc_entry
           ;

fpc_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING fpc_direction
           { LefDefParser::defFpcName(defData, $3, $4); } fpc_kind fpc_corners ';'
           { DEF_DO(LefDefParser::defFpcEntryEnd(defData)); }
         ;

fpc_direction: K_HORIZONTAL { $$ = LefDefParser::defWord("HORIZONTAL"); }
             | K_VERTICAL { $$ = LefDefParser::defWord("VERTICAL"); }
             ;

fpc_kind: K_ALIGN { LefDefParser::defFpcAlign(defData); }
        | K_MAX NUMBER { LefDefParser::defFpcValue(defData, 'x', $2); }
        | K_MIN NUMBER { LefDefParser::defFpcValue(defData, 'n', $2); }
        | K_EQUAL NUMBER { LefDefParser::defFpcValue(defData, 'e', $2); }
        ;

fpc_corners: %empty
           | fpc_corners fpc_corner
           ;

fpc_corner: '+' K_BOTTOMLEFT { LefDefParser::defFpcCorner(defData, 'B'); } fpc_groups
          | '+' K_TOPRIGHT { LefDefParser::defFpcCorner(defData, 'T'); } fpc_groups
          ;

fpc_groups: %empty
          | fpc_groups fpc_group
          ;

fpc_group: '(' K_ROWS { LefDefParser::defNameMode(defData, 1); } T_STRING ')' { LefDefParser::defFpcRow(defData, $4); }
         | '(' K_COMPS { LefDefParser::defNameMode(defData, 1); } T_STRING ')'
           { LefDefParser::defFpcComponent(defData, $4); }
         ;

timingdisables_section: K_TIMINGDISABLES NUMBER ';' { DEF_DO(LefDefParser::defTimingDisablesStart(defData, $2)); }
                        timing_disables K_END K_TIMINGDISABLES
                        { DEF_DO(LefDefParser::defTimingDisablesEnd(defData)); }
                      ;

timing_disables: %empty
               | timing_disables timing_disable
               ;

timing_disable: '-' K_FROMPIN { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING K_TOPIN
                { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING ';'
                { DEF_DO(LefDefParser::defTimingDisableFromTo(defData, $4, $5, $8, $9)); }
              | '-' K_THRUPIN { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING ';'
                { DEF_DO(LefDefParser::defTimingDisableThru(defData, $4, $5)); }
              | '-' K_MACRO { LefDefParser::defNameMode(defData, 1); } T_STRING td_macro_option ';'
                { DEF_DO(LefDefParser::defTimingDisableMacro(defData, $4)); }
              | '-' K_REENTRANTPATHS ';' { DEF_DO(LefDefParser::defTimingDisableReentrant(defData)); }
              ;

td_macro_option: K_FROMPIN { LefDefParser::defNameMode(defData, 1); } T_STRING K_TOPIN
                 { LefDefParser::defNameMode(defData, 1); } T_STRING
                 { LefDefParser::defTimingDisableMacroFromTo(defData, $3, $6); }
               | K_THRUPIN { LefDefParser::defNameMode(defData, 1); } T_STRING
                 { LefDefParser::defTimingDisableMacroThru(defData, $3); }
               ;

/* IOTIMINGS and PARTITIONS. */
iotimings_section: K_IOTIMINGS NUMBER ';' { DEF_DO(LefDefParser::defIOTimingsStart(defData, $2)); } iotiming_entries
                   K_END K_IOTIMINGS { DEF_DO(LefDefParser::defIOTimingsEnd(defData)); }
                 ;

iotiming_entries: %empty
                | iotiming_entries iotiming_entry
                ;

iotiming_entry: '-' '(' { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING ')'
                { LefDefParser::defIOTimingName(defData, $4, $5); } iotiming_options ';'
                { DEF_DO(LefDefParser::defIOTimingEnd(defData)); }
              ;

iotiming_options: %empty
                | iotiming_options iotiming_option
                ;

iotiming_option: '+' rise_fall K_VARIABLE NUMBER NUMBER
                 { LefDefParser::defIOTimingVariable(defData, $2, $4, $5); }
               | '+' rise_fall K_SLEWRATE NUMBER NUMBER
                 { LefDefParser::defIOTimingSlewRate(defData, $2, $4, $5); }
               | '+' K_CAPACITANCE NUMBER { LefDefParser::defIOTimingCapacitance(defData, $3); }
               | '+' K_DRIVECELL { LefDefParser::defNameMode(defData, 1); } T_STRING
                 { LefDefParser::defIOTimingDriveCell(defData, $4); } drivecell_from K_TOPIN
                 { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defIOTimingTo(defData, $9); }
                 drivecell_parallel
               | extension_stmt { DEF_DO(LefDefParser::defIOTimingExt(defData)); }
               ;

rise_fall: K_RISE { $$ = LefDefParser::defWord("RISE"); }
         | K_FALL { $$ = LefDefParser::defWord("FALL"); }
         ;

drivecell_from: %empty
              | K_FROMPIN { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defIOTimingFrom(defData, $3); }
              ;

drivecell_parallel: %empty
                  | K_PARALLEL NUMBER { LefDefParser::defIOTimingParallel(defData, $2); }
                  ;

partitions_section: K_PARTITIONS NUMBER ';' { DEF_DO(LefDefParser::defPartitionsStart(defData, $2)); }
                    partition_entries K_END K_PARTITIONS { DEF_DO(LefDefParser::defPartitionsEnd(defData)); }
                  ;

partition_entries: %empty
                 | partition_entries partition_entry
                 ;

partition_entry: '-' { LefDefParser::defNameMode(defData, 1); } T_STRING { LefDefParser::defPartitionName(defData, $3); }
                 opt_turnoff partition_members ';' { DEF_DO(LefDefParser::defPartitionEnd(defData)); }
               ;

opt_turnoff: %empty
           | K_TURNOFF turnoff_setup turnoff_hold { LefDefParser::defPartitionTurnOff(defData, $2, $3); }
           ;

turnoff_setup: %empty { $$ = ' '; }
             | K_SETUPRISE { $$ = 'R'; }
             | K_SETUPFALL { $$ = 'F'; }
             ;

turnoff_hold: %empty { $$ = ' '; }
            | K_HOLDRISE { $$ = 'R'; }
            | K_HOLDFALL { $$ = 'F'; }
            ;

partition_members: %empty
                 | partition_members partition_member
                 ;

partition_member:
    '+' clock_pin_word { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING
    { LefDefParser::defPartitionPins(defData, $4, $5); } rise_fall min_max_values K_PINS
    { LefDefParser::defNameMode(defData, LefDefParser::defNamesToEnd); } partition_pins
    { LefDefParser::defPartitionClockPin(defData, $2); }
  | '+' comp_pin_word { LefDefParser::defNameMode(defData, 2); } T_STRING T_STRING
    { LefDefParser::defPartitionPins(defData, $4, $5); } comp_ranges { LefDefParser::defPartitionCompPin(defData, $2); }
  | '+' K_FROMIOPIN { LefDefParser::defNameMode(defData, 1); } T_STRING io_values
    { LefDefParser::defPartitionIOPin(defData, 'F', $4); }
  | '+' K_TOIOPIN { LefDefParser::defNameMode(defData, 1, 2); } T_STRING
    io_values { LefDefParser::defPartitionIOPin(defData, 'T', $4); }
  | extension_stmt { DEF_DO(LefDefParser::defPartitionsExt(defData)); }
  ;

clock_pin_word: K_FROMCLOCKPIN { $$ = 'F'; }
              | K_TOCLOCKPIN { $$ = 'T'; }
              ;

comp_pin_word: K_FROMCOMPPIN { $$ = 'F'; }
             | K_TOCOMPPIN { $$ = 'T'; }
             ;

min_max_values: %empty
              | min_max_values K_MIN NUMBER NUMBER { LefDefParser::defPartitionMinMax(defData, 'n', $3, $4); }
              | min_max_values K_MAX NUMBER NUMBER { LefDefParser::defPartitionMinMax(defData, 'x', $3, $4); }
              ;

partition_pins: %empty
              | partition_pins T_STRING { LefDefParser::defPartitionPin(defData, $2); }
              ;

comp_ranges: comp_range
           | comp_ranges comp_range
           ;

comp_range: K_RISEMIN NUMBER NUMBER { LefDefParser::defPartitionRange(defData, 'r', 'n', $2, $3); }
          | K_FALLMIN NUMBER NUMBER { LefDefParser::defPartitionRange(defData, 'f', 'n', $2, $3); }
          | K_RISEMAX NUMBER NUMBER { LefDefParser::defPartitionRange(defData, 'r', 'x', $2, $3); }
          | K_FALLMAX NUMBER NUMBER { LefDefParser::defPartitionRange(defData, 'f', 'x', $2, $3); }
          ;

io_values: %empty
         | io_values io_value
         ;

io_value: K_RISEMIN NUMBER { LefDefParser::defPartitionValue(defData, 'r', 'n', $2); }
        | K_FALLMIN NUMBER { LefDefParser::defPartitionValue(defData, 'f', 'n', $2); }
        | K_RISEMAX NUMBER { LefDefParser::defPartitionValue(defData, 'r', 'x', $2); }
        | K_FALLMAX NUMBER { LefDefParser::defPartitionValue(defData, 'f', 'x', $2); }
        ;

end_design: K_END K_DESIGN { DEF_DO(LefDefParser::defDesignEnd(defData)); }
          ;

%%

// The grammar's token names, for the test that keeps the keyword rows and the
// token list equal.
const char* defGrammarTokenName(int index) { return index >= 0 && index < YYNTOKENS ? yytname[index] : nullptr; }

int defGrammarTokenCount() { return YYNTOKENS; }

DEF_PARSER_NAMESPACE_END
