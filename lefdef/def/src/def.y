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
#include "defComponentActions.hpp"
#include "defFloorplanActions.hpp"
#include "defNonDefaultActions.hpp"
#include "defPinActions.hpp"
#include "defRegionGroupActions.hpp"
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
%define parse.trace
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

end_design: K_END K_DESIGN { DEF_DO(LefDefParser::defDesignEnd(defData)); }
          ;

%%

// The grammar's token names, for the test that keeps the keyword rows and the
// token list equal.
const char* defGrammarTokenName(int index) { return index >= 0 && index < YYNTOKENS ? yytname[index] : nullptr; }

int defGrammarTokenCount() { return YYNTOKENS; }

DEF_PARSER_NAMESPACE_END
