// Actions of routed paths, shared by the wires of NETS and SPECIALNETS: the layer,
// the options before the first point, the points and items after it, the hand-over
// of a finished path, and the tokenizer modes a path switches.
#pragma once

#include "defActions.hpp"

namespace LefDefParser {

// The words the tokenizer reads as keywords in name mode, one bit each.
enum defModeWord : unsigned {
  defWordBy = 1u << 0,
  defWordDo = 1u << 1,
  defWordNew = 1u << 2,
  defWordNonDefault = 1u << 3,
  defWordMustJoin = 1u << 4,
  defWordStep = 1u << 5,
  defWordFixed = 1u << 6,
  defWordCover = 1u << 7,
  defWordRouted = 1u << 8,
  defWordVirtualMask = 1u << 9,
  defWordRect = 1u << 10,
  defWordOrient = 1u << 11,
};
// Sets or clears the flags of the words given; inline, so a constant set of words costs
// only its stores.
inline void defModeWords(defrData* d, unsigned words, int on) {
  if (words & defWordBy) d->byInNameMode = on;
  if (words & defWordDo) d->doInNameMode = on;
  if (words & defWordNew) d->newInNameMode = on;
  if (words & defWordNonDefault) d->nonDefaultInNameMode = on;
  if (words & defWordMustJoin) d->mustJoinInNameMode = on;
  if (words & defWordStep) d->stepInNameMode = on;
  if (words & defWordFixed) d->fixedInNameMode = on;
  if (words & defWordCover) d->coverInNameMode = on;
  if (words & defWordRouted) d->routedInNameMode = on;
  if (words & defWordVirtualMask) d->virtualInNameMode = on;
  if (words & defWordRect) d->rectInNameMode = on;
  if (words & defWordOrient) d->orientInNameMode = on;
}

// A keyword's text as the grammar's string value (the grammar never writes to it).
inline char* defWord(const char* text) { return const_cast<char*>(text); }

// Whether the path being read is collected: the collect-paths flag and the item
// callback of the section it stands in.
bool defCollecting(const defrData* d);

// Opens a NETS (1) or SPECIALNETS (2) section. A syntax error may have abandoned a path,
// a SUBNET or a shield option of an earlier section, leaving its elements in the path,
// its subnet current or the shield path flag set: the paths of this section start
// empty and go to its own wires.
void defNetSectionOpen(defrData* d, int kind);

// Hands the finished path to the current subnet, shield or wire of the net, or to
// the Path callback; the path is empty afterwards. A non-zero result ends the read.
int defPathIsDone(defrData* d, int shield, int reset, int netKind, int* fullFlag);

int defPathLayer(defrData* d, const char* name);
void defPathTaper(defrData* d);
void defPathTaperRule(defrData* d, const char* rule);
int defPathStyle(defrData* d, double style);
int defPathShape(defrData* d, const char* shape);

// Point rules of a path: they keep the point read for the item action after them.
void defPathPt(defrData* d, double x, double y);
void defPathPtStarX(defrData* d, double y);
void defPathPtStarY(defrData* d, double x);
void defPathPtStarStar(defrData* d);
void defPathExt(defrData* d, double ext);

void defPathFirstPoint(defrData* d);
void defPathPoint(defrData* d, int masked);
int defPathMask(defrData* d, double mask);
void defPathViaName(defrData* d, const char* name, int orient);
void defPathViaArray(defrData* d, double numX, double numY, double stepX, double stepY);
int defPathVia(defrData* d, int masked);
int defPathVirtual(defrData* d);
int defPathRect(defrData* d, int masked, double x1, double y1, double x2, double y2);
void defPathEnd(defrData* d);

}  // namespace LefDefParser
