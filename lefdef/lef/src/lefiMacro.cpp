/*
 * Holds the data of a LEF macro, an obstruction and a density section, and prints each as text.
 * Macro setters for optional statements store a value and raise a matching flag; clear lowers the
 * flags but leaves many of the values in place, so the flag decides whether a value counts.
 * Foreign references lie in parallel arrays that share one row index and one count. An obstruction
 * owns at most one geometry set, which can be taken out again, while a density collects layers and
 * adds each rectangle to the latest one.
 */
#include "lefiMacro.hpp"

#include <initializer_list>

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

lefiMacro::lefiMacro() { Init(); }

lefiMacro::~lefiMacro() { Destroy(); }

// The fields, lists and arrays have to be set up before the closing clear, which works on them.
// numForeigns_ must be zero by then too, because clear passes it on as the number of foreign names
// to free.
void lefiMacro::Init() {
  for (lefiTextField* text :
       {&name_, &generator_, &eeq_, &leq_, &generateFirst_, &generateSecond_, &siteName_, &clockType_}) {
    text->init(16);
  }
  class_.init(0);
  source_.init(0);
  props_.init(2, 1, lefMsgMacroPropIndex);
  sitePatterns_.init(0);
  numForeigns_ = 0;
  lefiAllocateColumns(foreignsAllocated_, 0, hasForeignOrigin_, hasForeignPoint_, foreignOrient_, foreignX_, foreignY_,
                      foreignNames_);
  power_ = originX_ = originY_ = sizeX_ = sizeY_ = 0;
  fixedMask_ = 0;
  clear();
}

// Makes the object ready for another macro while keeping its storage. Texts, power, origin and
// size keep their old values behind lowered flags. The name has no flag and stays until setName
// replaces it.
void lefiMacro::clear() {
  hasClass_ = hasGenerator_ = hasGenerate_ = hasPower_ = hasOrigin_ = hasSource_ = 0;
  hasEEQ_ = hasLEQ_ = symmetry_ = hasSiteName_ = hasSize_ = hasClockType_ = 0;
  isBuffer_ = isInverter_ = 0;
  lefiFreeTexts(foreignNames_, numForeigns_);
  numForeigns_ = 0;
  sitePatterns_.clear();
  props_.clear();
  fixedMask_ = 0;
}

// clear has to come first: it frees the foreign names through foreignNames_, and that array is
// given up further down.
void lefiMacro::Destroy() {
  clear();
  for (lefiTextField* text : {&name_, &class_, &source_, &generator_, &eeq_, &leq_, &generateFirst_, &generateSecond_,
                              &siteName_, &clockType_}) {
    text->release();
  }
  props_.release();
  sitePatterns_.release();
  lefiFreeColumns(foreignsAllocated_, hasForeignOrigin_, hasForeignPoint_, foreignOrient_, foreignX_, foreignY_,
                  foreignNames_);
}

void lefiMacro::setName(const char* name) { name_.setCase(name); }

void lefiMacro::setClass(const char* text) {
  class_.setCase(text);
  hasClass_ = 1;
}

void lefiMacro::setSource(const char* text) {
  source_.setCase(text);
  hasSource_ = 1;
}

void lefiMacro::setGenerator(const char* name) {
  generator_.setCase(name);
  hasGenerator_ = 1;
}

void lefiMacro::setGenerate(const char* first, const char* second) {
  generateFirst_.setCase(first);
  generateSecond_.set(second);
  hasGenerate_ = 1;
}

void lefiMacro::setInverter() { isInverter_ = 1; }

void lefiMacro::setBuffer() { isBuffer_ = 1; }

void lefiMacro::setOrigin(double x, double y) {
  originX_ = x;
  originY_ = y;
  hasOrigin_ = 1;
}

void lefiMacro::setPower(double value) {
  power_ = value;
  hasPower_ = 1;
}

void lefiMacro::setSize(double x, double y) {
  sizeX_ = x;
  sizeY_ = y;
  hasSize_ = 1;
}

void lefiMacro::setEEQ(const char* name) {
  eeq_.setCase(name);
  hasEEQ_ = 1;
}

void lefiMacro::setLEQ(const char* name) {
  leq_.setCase(name);
  hasLEQ_ = 1;
}

void lefiMacro::setSiteName(const char* name) {
  siteName_.setCase(name);
  hasSiteName_ = 1;
}

void lefiMacro::setClockType(const char* name) {
  clockType_.setCase(name);
  hasClockType_ = 1;
}

// Each symmetry owns one bit: 1 for X, 2 for Y, 4 for R90. Calls therefore combine in any order,
// so X and R90 give 1 | 4 = 5, and repeating a call changes nothing.
void lefiMacro::setXSymmetry() { symmetry_ |= 1; }

void lefiMacro::setYSymmetry() { symmetry_ |= 2; }

void lefiMacro::set90Symmetry() { symmetry_ |= 4; }

void lefiMacro::setSitePattern(lefiSitePattern* pattern) { sitePatterns_.add(pattern, 4); }

// Appends one row across the six foreign arrays. All six go through the same reserve call, before
// the count rises, so that they keep equal lengths. An orient of -1 stands for no orientation,
// which print leaves out.
void lefiMacro::addForeign(const char* name, int hasPoint, double x, double y, int orient) {
  lefiReserveRowFirst(16, numForeigns_, foreignsAllocated_, hasForeignOrigin_, hasForeignPoint_, foreignOrient_,
                      foreignX_, foreignY_, foreignNames_);
  int i = numForeigns_++;
  hasForeignOrigin_[i] = hasPoint;
  hasForeignPoint_[i] = hasPoint;
  foreignOrient_[i] = orient;
  foreignX_[i] = x;
  foreignY_[i] = y;
  foreignNames_[i] = lefiNewText(name, 1);
}

void lefiMacro::setFixedMask(int mask) { fixedMask_ = mask; }

// Either pointer may be null if the caller wants just one of the texts. hasGenerate_ is not
// consulted here, so the caller has to test it.
void lefiMacro::generate(const char** first, const char** second) const {
  if (first) *first = generateFirst_.text();
  if (second) *second = generateSecond_.text();
}

// Statements come out in this fixed order, whatever the order of the setter calls. The buffer and
// inverter marks, the fixed mask and the properties are not printed.
void lefiMacro::print(FILE* f) const {
  std::fprintf(f, "MACRO %s\n", name());
  if (hasClass_) std::fprintf(f, "  Class %s\n", macroClass());
  if (hasGenerator_) std::fprintf(f, "  Generator %s\n", generator());
  if (hasGenerate_) std::fprintf(f, "  Generate %s %s\n", generateFirst_.text(), generateSecond_.text());
  if (hasPower_) std::fprintf(f, "  Power %g\n", power_);
  if (hasOrigin_) std::fprintf(f, "  Origin %g,%g\n", originX_, originY_);
  if (hasEEQ_) std::fprintf(f, "  EEQ %s\n", EEQ());
  if (hasLEQ_) std::fprintf(f, "  LEQ %s\n", LEQ());
  if (hasSource_) std::fprintf(f, "  Source %s\n", source());
  if (hasXSymmetry()) std::fprintf(f, "  Symmetry X\n");
  if (hasYSymmetry()) std::fprintf(f, "  Symmetry Y\n");
  if (has90Symmetry()) std::fprintf(f, "  Symmetry R90\n");
  if (hasSiteName_) std::fprintf(f, "  Site name %s\n", siteName());
  for (int i = 0; i < sitePatterns_.count(); ++i) {
    std::fprintf(f, "  Site pattern ");
    sitePatterns_.at(i)->print(f);
  }
  if (hasSize_) std::fprintf(f, "  Size %g,%g\n", sizeX_, sizeY_);
  // A row named F with a point at 1.5,2 and orient -1 prints as "Foreign F  1.5,2"; without a
  // point the coordinates are dropped as well.
  for (int i = 0; i < numForeigns_; ++i) {
    std::fprintf(f, "  Foreign %s", foreignNames_[i]);
    if (hasForeignOrigin_[i]) std::fprintf(f, "  %g,%g", foreignX_[i], foreignY_[i]);
    if (foreignOrient_[i] != -1) std::fprintf(f, "  orient %s", foreignOrientStr(i));
    std::fprintf(f, "\n");
  }
  if (hasClockType_) std::fprintf(f, "  Clock type %s\n", clockType());
  std::fprintf(f, "END MACRO %s\n", name());
}

lefiObstruction::lefiObstruction() { Init(); }

lefiObstruction::~lefiObstruction() { Destroy(); }

// Overwrites the pointer without releasing what it held, so this suits a new object; clear is the
// call for one in use.
void lefiObstruction::Init() { geometries_ = nullptr; }

void lefiObstruction::clear() {
  lefiUnmake(geometries_);
  geometries_ = nullptr;
}

void lefiObstruction::Destroy() { clear(); }

// Takes over the geometries and releases the previous ones first. The argument must therefore not
// be the set already held here.
void lefiObstruction::setGeometries(lefiGeometries* geometries) {
  clear();
  geometries_ = geometries;
}

// Passes ownership to the caller. The pointer is nulled so that a later clear or the destructor
// does not release the same geometries; the result is null if none were set.
lefiGeometries* lefiObstruction::takeGeometries() {
  lefiGeometries* geometries = geometries_;
  geometries_ = nullptr;
  return geometries;
}

void lefiObstruction::print(FILE* f) const {
  std::fprintf(f, "  Obstruction\n");
  if (geometries_) geometries_->print(f);
}

lefiDensity::lefiDensity() { Init(); }

lefiDensity::~lefiDensity() { Destroy(); }

void lefiDensity::Init() {
  numLayers_ = 0;
  layersAllocated_ = 0;
  layers_ = nullptr;
}

// Frees the layer names but keeps each slot's rectangle and density arrays, so the next layers can
// reuse them.
void lefiDensity::clear() {
  for (int i = 0; i < numLayers_; ++i) {
    lefFree(layers_[i].name);
    layers_[i].name = nullptr;
    layers_[i].numRects = 0;
  }
  numLayers_ = 0;
}

void lefiDensity::Destroy() {
  clear();
  // Runs over the allocated slots, not the used ones, since arrays outlive clear. After three
  // filled layers and a clear, numLayers_ is 0 while three slots still own arrays.
  for (int i = 0; i < layersAllocated_; ++i) {
    lefFree(layers_[i].rects);
    lefFree(layers_[i].densities);
  }
  lefiFreeColumns(layersAllocated_, layers_);
}

void lefiDensity::addLayer(const char* name) {
  // New slots come zeroed, without arrays; a slot keeps its arrays from then on.
  lefiReserveRow(numLayers_, layersAllocated_, layers_);
  Layer& layer = layers_[numLayers_++];
  layer.name = lefiNewText(name, 0);
  layer.numRects = 0;
}

// Needs an earlier addLayer, as the rectangle goes to slot numLayers_ - 1. The two arrays grow
// together, so entry j of densities belongs to entry j of rects.
void lefiDensity::addRect(double xl, double yl, double xh, double yh, double density) {
  Layer& layer = layers_[numLayers_ - 1];
  lefiReserveRow(layer.numRects, layer.rectsAllocated, layer.rects, layer.densities);
  layer.rects[layer.numRects] = lefiGeomRect{xl, yl, xh, yh, 0};
  layer.densities[layer.numRects] = density;
  layer.numRects += 1;
}

void lefiDensity::print(FILE* f) const {
  std::fprintf(f, "  DENSITY\n");
  for (int i = 0; i < numLayers_; ++i) {
    const Layer& layer = layers_[i];
    std::fprintf(f, "    LAYER %s\n", layer.name);
    for (int j = 0; j < layer.numRects; ++j) {
      const lefiGeomRect& r = layer.rects[j];
      std::fprintf(f, "      RECT %g %g %g %g ", r.xl, r.yl, r.xh, r.yh);
      std::fprintf(f, "%g\n", layer.densities[j]);
    }
  }
}

}  // namespace LefDefParser
