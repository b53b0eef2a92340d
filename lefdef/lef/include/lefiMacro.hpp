// Data objects of a MACRO: the macro's own options, one OBS with its geometry
// list, one DENSITY statement, and the records handed to the MacroSite and
// MacroForeign callbacks.
#pragma once

#include <cstdio>

#include "lefiBuffers.hpp"
#include "lefiGeometries.hpp"
#include "lefiSite.hpp"

namespace LefDefParser {

class lefiMacro {
 public:
  lefiMacro();
  ~lefiMacro();
  lefiMacro(const lefiMacro&) = delete;
  lefiMacro& operator=(const lefiMacro&) = delete;

  void Init();
  // Empties the macro for the next MACRO: flags, FOREIGN entries, site
  // patterns, properties and the fixed mask.
  void clear();
  void Destroy();

  void setName(const char* name);
  void setClass(const char* text);
  void setSource(const char* text);
  void setGenerator(const char* name);
  // The first word is case-adjusted, the second stored as given.
  void setGenerate(const char* first, const char* second);
  void setInverter();
  void setBuffer();
  void setOrigin(double x, double y);
  void setPower(double value);
  void setSize(double x, double y);
  void setEEQ(const char* name);
  void setLEQ(const char* name);
  void setSiteName(const char* name);
  void setClockType(const char* name);
  void setXSymmetry();
  void setYSymmetry();
  void set90Symmetry();
  // Takes the pattern over.
  void setSitePattern(lefiSitePattern* pattern);
  // orient -1: none.
  void addForeign(const char* name, int hasPoint, double x, double y, int orient);
  void setFixedMask(int mask);

  const char* name() const { return name_.text(); }
  int hasClass() const { return hasClass_; }
  const char* macroClass() const { return class_.text(); }
  int hasSource() const { return hasSource_; }
  const char* source() const { return source_.text(); }
  int hasGenerator() const { return hasGenerator_; }
  const char* generator() const { return generator_.text(); }
  int hasGenerate() const { return hasGenerate_; }
  // Either pointer may be null.
  void generate(const char** first, const char** second) const;
  int hasPower() const { return hasPower_; }
  double power() const { return power_; }
  int hasOrigin() const { return hasOrigin_; }
  double originX() const { return originX_; }
  double originY() const { return originY_; }
  int hasSize() const { return hasSize_; }
  double sizeX() const { return sizeX_; }
  double sizeY() const { return sizeY_; }
  int hasEEQ() const { return hasEEQ_; }
  const char* EEQ() const { return eeq_.text(); }
  int hasLEQ() const { return hasLEQ_; }
  const char* LEQ() const { return leq_.text(); }
  int hasXSymmetry() const { return symmetry_ & 1 ? 1 : 0; }
  int hasYSymmetry() const { return symmetry_ & 2 ? 1 : 0; }
  int has90Symmetry() const { return symmetry_ & 4 ? 1 : 0; }
  int hasSiteName() const { return hasSiteName_; }
  const char* siteName() const { return siteName_.text(); }
  int hasClockType() const { return hasClockType_; }
  const char* clockType() const { return clockType_.text(); }
  int isBuffer() const { return isBuffer_; }
  int isInverter() const { return isInverter_; }
  int isFixedMask() const { return fixedMask_; }

  // Site patterns and FOREIGN entries, unchecked: 0 <= index < count.
  int hasSitePattern() const { return sitePatterns_.count() ? 1 : 0; }
  int numSitePattern() const { return sitePatterns_.count(); }
  lefiSitePattern* sitePattern(int index) const { return sitePatterns_.at(index); }
  int hasForeign() const { return numForeigns_ > 0 ? 1 : 0; }
  int numForeigns() const { return numForeigns_; }
  const char* foreignName(int index) const { return foreignNames_[index]; }
  double foreignX(int index) const { return foreignX_[index]; }
  double foreignY(int index) const { return foreignY_[index]; }
  int foreignOrient(int index) const { return foreignOrient_[index]; }
  const char* foreignOrientStr(int index) const { return lefiOrientStr(foreignOrient_[index]); }
  int hasForeignOrigin(int index) const { return hasForeignOrigin_[index]; }
  int hasForeignPoint(int index) const { return hasForeignPoint_[index]; }
  int hasForeignOrient(int index) const { return foreignOrient_[index] != -1 ? 1 : 0; }

  // The getters check the index, message 1352.
  LEFI_PROPERTY_MEMBERS(props_, setProperty, setNumProperty, numProperties, propNum)

  void print(FILE* f) const;

 private:
  lefiTextField name_;
  lefiTextField class_;
  lefiTextField source_;
  lefiTextField generator_;
  char hasClass_ = 0;
  char hasGenerator_ = 0;
  char hasGenerate_ = 0;
  char hasPower_ = 0;
  char hasOrigin_ = 0;
  char hasSource_ = 0;
  char hasEEQ_ = 0;
  char hasLEQ_ = 0;
  char symmetry_ = 0;
  char hasSiteName_ = 0;
  char hasSize_ = 0;
  char hasClockType_ = 0;
  char isBuffer_ = 0;
  char isInverter_ = 0;
  lefiTextField eeq_;
  lefiTextField leq_;
  lefiTextField generateFirst_;
  lefiTextField generateSecond_;
  double power_ = 0;
  double originX_ = 0;
  double originY_ = 0;
  double sizeX_ = 0;
  double sizeY_ = 0;
  lefiOwnedList<lefiSitePattern> sitePatterns_;
  int numForeigns_ = 0;
  int foreignsAllocated_ = 0;
  int* hasForeignOrigin_ = nullptr;
  int* hasForeignPoint_ = nullptr;
  int* foreignOrient_ = nullptr;
  double* foreignX_ = nullptr;
  double* foreignY_ = nullptr;
  char** foreignNames_ = nullptr;
  lefiTextField siteName_;
  lefiTextField clockType_;
  lefiPropertyList props_;
  int fixedMask_ = 0;
};

// One OBS of a macro: the geometry list it owns.
class lefiObstruction {
 public:
  lefiObstruction();
  ~lefiObstruction();
  lefiObstruction(const lefiObstruction&) = delete;
  lefiObstruction& operator=(const lefiObstruction&) = delete;

  void Init();
  void clear();
  void Destroy();
  // Releases the list held before and takes this one over.
  void setGeometries(lefiGeometries* geometries);
  // Gives the list up to the caller, who then owns it; null without one.
  lefiGeometries* takeGeometries();

  lefiGeometries* geometries() const { return geometries_; }

  void print(FILE* f) const;

 private:
  lefiGeometries* geometries_ = nullptr;
};

// One DENSITY statement: per layer, rectangles with a density value each.
class lefiDensity {
 public:
  lefiDensity();
  ~lefiDensity();
  lefiDensity(const lefiDensity&) = delete;
  lefiDensity& operator=(const lefiDensity&) = delete;

  void Init();
  void clear();
  void Destroy();
  // The name is copied as given.
  void addLayer(const char* name);
  // Added to the last layer (one must have been added).
  void addRect(double xl, double yl, double xh, double yh, double density);

  // Unchecked: 0 <= index < count.
  int numLayer() const { return numLayers_; }
  const char* layerName(int index) const { return layers_[index].name; }
  int numRects(int index) const { return layers_[index].numRects; }
  lefiGeomRect getRect(int index, int rect) const { return layers_[index].rects[rect]; }
  double densityValue(int index, int rect) const { return layers_[index].densities[rect]; }

  void print(FILE* f) const;

 private:
  // Slots keep their arrays when the object is emptied.
  struct Layer {
    char* name;
    int numRects;
    int rectsAllocated;
    lefiGeomRect* rects;
    double* densities;
  };

  int numLayers_ = 0;
  int layersAllocated_ = 0;
  Layer* layers_ = nullptr;
};

// The record of the MacroSite callback: the two pointers as given.
class lefiMacroSite {
 public:
  lefiMacroSite(const char* name, const lefiSitePattern* pattern) : siteName_(name), sitePattern_(pattern) {}

  const char* siteName() const { return siteName_; }
  const lefiSitePattern* sitePattern() const { return sitePattern_; }

 private:
  const char* siteName_;
  const lefiSitePattern* sitePattern_;
};

// The record of the MacroForeign callback; the name pointer as given.
class lefiMacroForeign {
 public:
  lefiMacroForeign(const char* name, int hasPoints, double x, double y, int hasOrient, int orient)
      : cellName_(name), cellHasPoints_(hasPoints), x_(x), y_(y), cellHasOrient_(hasOrient), cellOrient_(orient) {}

  const char* cellName() const { return cellName_; }
  int cellHasPts() const { return cellHasPoints_; }
  double px() const { return x_; }
  double py() const { return y_; }
  int cellHasOrient() const { return cellHasOrient_; }
  int cellOrient() const { return cellOrient_; }

 private:
  const char* cellName_;
  int cellHasPoints_;
  double x_;
  double y_;
  int cellHasOrient_;
  int cellOrient_;
};

}  // namespace LefDefParser
