// Site definitions, their patterns, analysis libraries and operating points.
#pragma once

#include "qnTech/qnLookupTbl.h"
#include "qnTech/qnTechDB.h"

namespace Quillon_4 {

// One placed site of a pattern: a site definition by name and its transform.
class qnSiteRef {
 public:
  qnSiteRef() = default;
  // Not explicit, so a bare site name converts to a reference with the default transform. The name
  // is only stored here, not looked up.
  qnSiteRef(const qnString& siteDefName, const qnTransform& transform = qnTransform())
      : siteDefName(siteDefName), transform(transform) {}
  const qnString& getSiteDefName() const { return siteDefName; }
  void getSiteDefName(qnString& out) const { out = siteDefName; }
  const qnTransform& getTransform() const { return transform; }
  // Compares the name's text and the transform, never the definitions behind them: the same site
  // at two different placements gives unequal references.
  bool operator==(const qnSiteRef& o) const { return siteDefName == o.siteDefName && transform == o.transform; }
  bool operator!=(const qnSiteRef& o) const { return !(*this == o); }

 private:
  qnString siteDefName;
  qnTransform transform;
};

class qnSitePattern : public qnArray<qnSiteRef> {
 public:
  using qnArray<qnSiteRef>::qnArray;
  // The using declaration does not bring in the base's default constructor, so it is spelled out.
  qnSitePattern() = default;
};

// What both kinds of site share: name, type and symmetry flags. Size is virtual because one kind
// stores it and the other derives it from a pattern. The constructor is protected, so objects are
// made through the derived classes.
class qnSiteDef : public qnTechObject {
 public:
  // With local 0 the search follows the technology graph, the technology's own sites first.
  static qnSiteDef* find(const qnTech* tech, const qnString& name, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  qnSiteDefType getSiteDefType() const { return type; }
  // An array site: the box of its pattern's sites.
  virtual qnUInt4 getWidth() const { return width; }
  virtual qnUInt4 getHeight() const { return height; }
  bool isSymmetricInX() const { return symX; }
  bool isSymmetricInY() const { return symY; }
  bool isSymmetricInRot() const { return symRot; }
  void setSymmetricInX(bool v);
  void setSymmetricInY(bool v);
  void setSymmetricInRot(bool v);

 protected:
  qnSiteDef(qnUInt4 type, qnDatabase* tech) : qnTechObject(type, tech) {}
  // Takes just the fields common to both kinds, so size or pattern must be set separately by the
  // kind that has it. T keeps the caller's concrete type in the result.
  template <class T>
  static T* add(qnTech* tech, T* site, const qnString& name, qnSiteDefType type, bool symX, bool symY, bool symRot);
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnTechIndex;
  // Lets the scalar kind reach the private width and height; qnArraySiteDef is deliberately not
  // given this access.
  friend class qnScalarSiteDef;
  qnString name;
  qnSiteDefTypeEnum type = qncCoreSiteDefType;
  // Meaningful for scalar sites only. An array site overrides both getters, so these values say
  // nothing about its size.
  qnUInt4 width = 0;
  qnUInt4 height = 0;
  bool symX = false;
  bool symY = false;
  bool symRot = false;
};

class qnScalarSiteDef : public qnSiteDef {
 public:
  QN_TYPE_NUMBER(ScalarSiteDef);
  // Names are unique in the technology (3003).
  static qnScalarSiteDef* create(qnTech* tech, const qnString& name, qnSiteDefType type, qnUInt4 width, qnUInt4 height,
                                 bool symX = false, bool symY = false, bool symRot = false);

 private:
  friend struct qnTechArchive;
  explicit qnScalarSiteDef(qnDatabase* tech) : qnSiteDef(qncScalarSiteDefType, tech) {}
};

// A site composed of other sites, which it refers to by name. It keeps no size of its own: two
// sites 10 wide and 20 high, placed side by side, give a width of 20 and a height of 20.
class qnArraySiteDef : public qnSiteDef {
 public:
  QN_TYPE_NUMBER(ArraySiteDef);
  static qnArraySiteDef* create(qnTech* tech, const qnString& name, qnSiteDefType type, const qnSitePattern& pattern,
                                bool symX = false, bool symY = false, bool symRot = false);

  // Refers to the pattern held by this object, so it must not outlive the site; the overload below
  // hands out a copy.
  const qnSitePattern& getSitePattern() const { return pattern; }
  void getSitePattern(qnSitePattern& out) const { out = pattern; }
  // The box of the pattern's sites (sites not found in the graph count as
  // nothing).
  qnUInt4 getWidth() const override;
  qnUInt4 getHeight() const override;

 private:
  friend struct qnTechArchive;
  explicit qnArraySiteDef(qnDatabase* tech) : qnSiteDef(qncArraySiteDefType, tech) {}
  // Computed on request with no cached box in the class, so a result can differ once a named site
  // changes.
  qnBox getPatternBox() const;
  qnSitePattern pattern;
};

// A named record of strings. It has no setters, so callers fix its content at create.
class qnAnalysisLib : public qnTechObject {
 public:
  QN_TYPE_NUMBER(AnalysisLib);
  // Names are unique in the technology (3003); the other names may be empty.
  static qnAnalysisLib* create(qnTech* tech, const qnString& name, const qnString& format, const qnString& fileName,
                               const qnString& cellName = qnString(), const qnString& viewName = qnString());
  static qnAnalysisLib* find(const qnTech* tech, const qnString& name, int local = 0);

  const qnString& getName() const { return name; }
  void getName(qnString& out) const { out = name; }
  void getFormat(qnString& out) const { out = format; }
  void getFileName(qnString& out) const { out = fileName; }
  void getCellName(qnString& out) const { out = cellName; }
  void getViewName(qnString& out) const { out = viewName; }

 protected:
  void onDestroy() override;

 private:
  friend struct qnTechArchive;
  friend struct qnTechIndex;
  explicit qnAnalysisLib(qnDatabase* tech) : qnTechObject(qncAnalysisLibType, tech) {}
  qnString name;
  qnString format;
  qnString fileName;
  qnString cellName;
  qnString viewName;
};

// Operating points exist as a class; the layer makes none.
class qnOpPoint : public qnTechObject {
 public:
  QN_TYPE_NUMBER(OpPoint);
  void getName(qnString& out) const { out = name; }

 private:
  // Private, with no friend or create function, so code outside the class cannot construct one.
  explicit qnOpPoint(qnDatabase* tech) : qnTechObject(qncOpPointType, tech) {}
  qnString name;
};

}  // namespace Quillon_4
