// lefdef/common holds, once, what the LEF and DEF readers do alike; each reader keeps its own rows (.inc files
// of keywords, messages, callback and limit kinds), its messages and its public API on top of it. Names tell
// the layer: lefr/defr the client API and reader state, lefi/defi data objects, lef/def internal stages
// (tokenizer, keywords, messages, grammar actions; a statement family's actions in lef<Family>Actions or
// def<Family>Actions, see lefActions.hpp and defActions.hpp), lefdef this shared folder.
#pragma once

#include "lefdefAliases.hpp"   // the &ALIAS text and the expansion stack with its guard
#include "lefdefCapture.hpp"   // HISTORY and BEGINEXT capture
#include "lefdefKeywords.hpp"  // the keyword index over a reader's rows
#include "lefdefNumber.hpp"    // saturating number conversions
#include "lefdefPolicy.hpp"    // damaged input and exhausted memory
#include "lefdefUnits.hpp"     // accepted database units
#include "lefdefVersion.hpp"   // version texts and the version gate
#include "lefdefWords.hpp"     // word-at-a-time scan, copy, case and digits
