/* Grammar of DEF files. Actions are one-line calls into defrData; a non-zero result of a
   helper ends the parse with that result. */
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
#include "defrData.hpp"
DEF_PARSER_NAMESPACE_BEGIN

/* Ends the parse with the helper's result when it is not 0. */
#define DEF_CHECK(expr)       \
  do {                        \
    int defRc_ = (expr);      \
    if (defRc_) {             \
      yyresult = defRc_;      \
      goto yyreturnlab;       \
    }                         \
  } while (0)
}

%define api.prefix {defyy}
%define api.pure full
%define api.value.type {LefDefParser::defrValue}
%parse-param {defrData* defData}
%lex-param {defrData* defData}
%define parse.error simple
%define parse.trace
%expect 0

%token <string> QSTRING 258
%token <string> T_STRING 259
%token <string> SITE_PATTERN 260
%token <dval> NUMBER 261
%token K_HISTORY 262
%token K_NAMESCASESENSITIVE 263
%token K_DESIGN 264
%token K_VIAS 265
%token K_TECH 266
%token K_UNITS 267
%token K_ARRAY 268
%token K_FLOORPLAN 269
%token K_SITE 270
%token K_CANPLACE 271
%token K_CANNOTOCCUPY 272
%token K_DIEAREA 273
%token K_PINS 274
%token K_DEFAULTCAP 275
%token K_MINPINS 276
%token K_WIRECAP 277
%token K_TRACKS 278
%token K_GCELLGRID 279
%token K_DO 280
%token K_BY 281
%token K_STEP 282
%token K_LAYER 283
%token K_ROW 284
%token K_RECT 285
%token K_COMPS 286
%token K_COMP_GEN 287
%token K_SOURCE 288
%token K_WEIGHT 289
%token K_EEQMASTER 290
%token K_FIXED 291
%token K_COVER 292
%token K_UNPLACED 293
%token K_PLACED 294
%token K_FOREIGN 295
%token K_REGION 296
%token K_REGIONS 297
%token K_NETS 298
%token K_START_NET 299
%token K_MUSTJOIN 300
%token K_ORIGINAL 301
%token K_USE 302
%token K_STYLE 303
%token K_PATTERN 304
%token K_PATTERNNAME 305
%token K_ESTCAP 306
%token K_ROUTED 307
%token K_NEW 308
%token K_SNETS 309
%token K_SHAPE 310
%token K_WIDTH 311
%token K_VOLTAGE 312
%token K_SPACING 313
%token K_NONDEFAULTRULE 314
%token K_NONDEFAULTRULES 315
%token K_N 316
%token K_S 317
%token K_E 318
%token K_W 319
%token K_FN 320
%token K_FE 321
%token K_FS 322
%token K_FW 323
%token K_GROUPS 324
%token K_GROUP 325
%token K_SOFT 326
%token K_MAXX 327
%token K_MAXY 328
%token K_MAXHALFPERIMETER 329
%token K_CONSTRAINTS 330
%token K_NET 331
%token K_PATH 332
%token K_SUM 333
%token K_DIFF 334
%token K_SCANCHAINS 335
%token K_START 336
%token K_FLOATING 337
%token K_ORDERED 338
%token K_STOP 339
%token K_IN 340
%token K_OUT 341
%token K_RISEMIN 342
%token K_RISEMAX 343
%token K_FALLMIN 344
%token K_FALLMAX 345
%token K_WIREDLOGIC 346
%token K_MAXDIST 347
%token K_ASSERTIONS 348
%token K_DISTANCE 349
%token K_MICRONS 350
%token K_END 351
%token K_IOTIMINGS 352
%token K_RISE 353
%token K_FALL 354
%token K_VARIABLE 355
%token K_SLEWRATE 356
%token K_CAPACITANCE 357
%token K_DRIVECELL 358
%token K_FROMPIN 359
%token K_TOPIN 360
%token K_PARALLEL 361
%token K_TIMINGDISABLES 362
%token K_THRUPIN 363
%token K_MACRO 364
%token K_PARTITIONS 365
%token K_TURNOFF 366
%token K_FROMCLOCKPIN 367
%token K_FROMCOMPPIN 368
%token K_FROMIOPIN 369
%token K_TOCLOCKPIN 370
%token K_TOCOMPPIN 371
%token K_TOIOPIN 372
%token K_SETUPRISE 373
%token K_SETUPFALL 374
%token K_HOLDRISE 375
%token K_HOLDFALL 376
%token K_VPIN 377
%token K_SUBNET 378
%token K_XTALK 379
%token K_PIN 380
%token K_SYNTHESIZED 381
%token K_DEFINE 382
%token K_DEFINES 383
%token K_DEFINEB 384
%token K_IF 385
%token K_THEN 386
%token K_ELSE 387
%token K_FALSE 388
%token K_TRUE 389
%token K_EQ 390
%token K_NE 391
%token K_LE 392
%token K_LT 393
%token K_GE 394
%token K_GT 395
%token K_OR 396
%token K_AND 397
%token K_NOT 398
%token K_SPECIAL 399
%token K_DIRECTION 400
%token K_RANGE 401
%token K_FPC 402
%token K_HORIZONTAL 403
%token K_VERTICAL 404
%token K_ALIGN 405
%token K_MIN 406
%token K_MAX 407
%token K_EQUAL 408
%token K_BOTTOMLEFT 409
%token K_TOPRIGHT 410
%token K_ROWS 411
%token K_TAPER 412
%token K_TAPERRULE 413
%token K_VERSION 414
%token K_DIVIDERCHAR 415
%token K_BUSBITCHARS 416
%token K_PROPERTYDEFINITIONS 417
%token K_STRING 418
%token K_REAL 419
%token K_INTEGER 420
%token K_PROPERTY 421
%token K_BEGINEXT 422
%token K_ENDEXT 423
%token K_NAMEMAPSTRING 424
%token K_ON 425
%token K_OFF 426
%token K_X 427
%token K_Y 428
%token K_COMPONENT 429
%token K_MASK 430
%token K_MASKSHIFT 431
%token K_COMPSMASKSHIFT 432
%token K_SAMEMASK 433
%token K_PINPROPERTIES 434
%token K_TEST 435
%token K_COMMONSCANPINS 436
%token K_SNET 437
%token K_COMPONENTPIN 438
%token K_REENTRANTPATHS 439
%token K_SHIELD 440
%token K_SHIELDNET 441
%token K_NOSHIELD 442
%token K_VIRTUAL 443
%token K_ANTENNAPINPARTIALMETALAREA 444
%token K_ANTENNAPINPARTIALMETALSIDEAREA 445
%token K_ANTENNAPINGATEAREA 446
%token K_ANTENNAPINDIFFAREA 447
%token K_ANTENNAPINMAXAREACAR 448
%token K_ANTENNAPINMAXSIDEAREACAR 449
%token K_ANTENNAPINPARTIALCUTAREA 450
%token K_ANTENNAPINMAXCUTCAR 451
%token K_SIGNAL 452
%token K_POWER 453
%token K_GROUND 454
%token K_CLOCK 455
%token K_TIEOFF 456
%token K_ANALOG 457
%token K_SCAN 458
%token K_RESET 459
%token K_RING 460
%token K_STRIPE 461
%token K_FOLLOWPIN 462
%token K_IOWIRE 463
%token K_COREWIRE 464
%token K_BLOCKWIRE 465
%token K_FILLWIRE 466
%token K_BLOCKAGEWIRE 467
%token K_PADRING 468
%token K_BLOCKRING 469
%token K_BLOCKAGES 470
%token K_PLACEMENT 471
%token K_SLOTS 472
%token K_FILLS 473
%token K_PUSHDOWN 474
%token K_NETLIST 475
%token K_DIST 476
%token K_USER 477
%token K_TIMING 478
%token K_BALANCED 479
%token K_STEINER 480
%token K_TRUNK 481
%token K_FIXEDBUMP 482
%token K_FENCE 483
%token K_FREQUENCY 484
%token K_GUIDE 485
%token K_MAXBITS 486
%token K_PARTITION 487
%token K_TYPE 488
%token K_ANTENNAMODEL 489
%token K_DRCFILL 490
%token K_OXIDE1 491
%token K_OXIDE2 492
%token K_OXIDE3 493
%token K_OXIDE4 494
%token K_CUTSIZE 495
%token K_CUTSPACING 496
%token K_DESIGNRULEWIDTH 497
%token K_DIAGWIDTH 498
%token K_ENCLOSURE 499
%token K_HALO 500
%token K_GROUNDSENSITIVITY 501
%token K_HARDSPACING 502
%token K_LAYERS 503
%token K_MINCUTS 504
%token K_NETEXPR 505
%token K_OFFSET 506
%token K_ORIGIN 507
%token K_ROWCOL 508
%token K_STYLES 509
%token K_POLYGON 510
%token K_PORT 511
%token K_SUPPLYSENSITIVITY 512
%token K_VIA 513
%token K_VIARULE 514
%token K_WIREEXT 515
%token K_EXCEPTPGNET 516
%token K_FILLWIREOPC 517
%token K_OPC 518
%token K_PARTIAL 519
%token K_ROUTEHALO 520

%type <integer> orient prop_kind
%type <pt> pt

%%

def_file: version_stmt case_sens_stmt rules end_design
        ;

version_stmt: %empty
            | K_VERSION { defData->setNameMode(1); } T_STRING ';'
              { DEF_CHECK(defData->versionStatement($3)); }
            ;

case_sens_stmt: %empty
              | K_NAMESCASESENSITIVE K_ON ';' { DEF_CHECK(defData->caseSensitiveStatement(1)); }
              | K_NAMESCASESENSITIVE K_OFF ';' { DEF_CHECK(defData->caseSensitiveStatement(0)); }
              ;

rules: %empty
     | rules rule
     | error
     ;

rule: design_name | tech_name | array_name | floorplan_name | history | units
    | divider_char | bus_bit_chars | canplace | cannotoccupy | die_area
    | pin_cap_rule | prop_def_section
    ;

design_name: K_DESIGN { defData->setNameMode(1); } T_STRING ';'
             { DEF_CHECK(defData->nameStatement(LefDefParser::defrSlotDesign, $3)); }
           ;

tech_name: K_TECH { defData->setNameMode(1); } T_STRING ';'
           { DEF_CHECK(defData->nameStatement(LefDefParser::defrSlotTechnology, $3)); }
         ;

array_name: K_ARRAY { defData->setNameMode(1); } T_STRING ';'
            { DEF_CHECK(defData->nameStatement(LefDefParser::defrSlotArrayName, $3)); }
          ;

floorplan_name: K_FLOORPLAN { defData->setNameMode(1); } T_STRING ';'
                { DEF_CHECK(defData->nameStatement(LefDefParser::defrSlotFloorPlanName, $3)); }
              ;

history: K_HISTORY { DEF_CHECK(defData->historyStatement()); }
       ;

units: K_UNITS K_DISTANCE K_MICRONS NUMBER ';' { DEF_CHECK(defData->unitsStatement($4)); }
     ;

divider_char: K_DIVIDERCHAR QSTRING ';'
              { DEF_CHECK(defData->charsStatement(LefDefParser::defrSlotDivider, $2)); }
            ;

bus_bit_chars: K_BUSBITCHARS QSTRING ';'
               { DEF_CHECK(defData->charsStatement(LefDefParser::defrSlotBusBit, $2)); }
             ;

canplace: K_CANPLACE { defData->setNameMode(1); } T_STRING NUMBER NUMBER orient
          K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER ';'
          { DEF_CHECK(defData->siteStatement(LefDefParser::defrSlotCanplace, $3, $4, $5, $6, $8, $10, $12, $13)); }
        ;

cannotoccupy: K_CANNOTOCCUPY { defData->setNameMode(1); } T_STRING NUMBER NUMBER orient
              K_DO NUMBER K_BY NUMBER K_STEP NUMBER NUMBER ';'
              { DEF_CHECK(defData->siteStatement(LefDefParser::defrSlotCannotOccupy, $3, $4, $5, $6, $8, $10, $12, $13)); }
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

die_area: K_DIEAREA { defData->dieAreaStart(); } firstPt nextPt otherPts ';'
          { DEF_CHECK(defData->dieAreaEnd()); }
        ;

pt: '(' NUMBER NUMBER ')' { $$ = defData->point($2, $3); }
  | '(' '*' NUMBER ')' { $$ = defData->pointStarX($3); }
  | '(' NUMBER '*' ')' { $$ = defData->pointStarY($2); }
  | '(' '*' '*' ')' { $$ = defData->pointStarStar(); }
  ;

firstPt: pt { defData->geometries.startList($1.x, $1.y); }
       ;

nextPt: pt { defData->geometries.addToList($1.x, $1.y); }
      ;

otherPts: %empty
        | otherPts nextPt
        ;

pin_cap_rule: start_def_cap pin_caps end_def_cap
            ;

start_def_cap: K_DEFAULTCAP NUMBER { DEF_CHECK(defData->defaultCapStart($2)); }
             ;

pin_caps: %empty
        | pin_caps pin_cap
        ;

pin_cap: K_MINPINS NUMBER K_WIRECAP NUMBER ';' { DEF_CHECK(defData->pinCapEntry($2, $4)); }
       ;

end_def_cap: K_END K_DEFAULTCAP
           ;

prop_def_section: K_PROPERTYDEFINITIONS { DEF_CHECK(defData->propDefStart()); }
                  property_defs K_END K_PROPERTYDEFINITIONS { DEF_CHECK(defData->propDefEnd()); }
                ;

property_defs: %empty
             | property_defs property_def
             ;

property_def: prop_kind { defData->propDefBegin(); } T_STRING property_type_and_val ';'
              { DEF_CHECK(defData->propDefStatement($1, $3)); }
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

property_type_and_val: K_INTEGER { defData->realNumberMode = 0; } opt_range opt_num
                       { defData->propDefType('I', nullptr); }
                     | K_REAL { defData->realNumberMode = 1; } opt_range opt_num
                       { defData->propDefType('R', nullptr); defData->realNumberMode = 0; }
                     | K_STRING { defData->propDefType('S', nullptr); }
                     | K_STRING QSTRING { defData->propDefType('Q', $2); }
                     | K_NAMEMAPSTRING T_STRING { defData->propDefType('N', $2); }
                     ;

opt_range: %empty
         | K_RANGE NUMBER NUMBER { defData->propDefRange($2, $3); }
         ;

opt_num: %empty
       | NUMBER { defData->propDefNumber($1); }
       ;

end_design: K_END K_DESIGN { DEF_CHECK(defData->designEnd()); }
          ;

%%

DEF_PARSER_NAMESPACE_END
