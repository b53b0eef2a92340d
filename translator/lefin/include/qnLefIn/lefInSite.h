// The site import: a new helper reads each SITE statement. A SITE becomes a
// scalar site definition, one with ROWPATTERN an array site definition whose
// pattern places the named sites side by side; an existing definition of the
// name is kept when equal, else replaced (overwrite) or left with a warning.
#pragma once

#include "qnTech.h"

namespace LefDefParser {
class lefiSite;
}

namespace qnLefDef {

class LefIn;

class LefInSite {
 public:
  explicit LefInSite(LefIn& lefIn);
  LefInSite(const LefInSite&) = delete;
  LefInSite& operator=(const LefInSite&) = delete;
  virtual ~LefInSite();

  virtual void parse(LefDefParser::lefiSite* lefSite);
  // 0 for CLASS PAD, 1 otherwise.
  virtual void parseClass();
  virtual void parseSymmetry();
  virtual void createArraySite();
  virtual void createSite();
  // 1 when the found definition equals the statement.
  virtual int compareSite(LefDefParser::lefiSite* lefSite) const;
  virtual int compareArraySite(LefDefParser::lefiSite* lefSite) const;
  virtual int compareSymmetry(LefDefParser::lefiSite* lefSite) const;

  Quillon_4::qnSiteDef* getSiteDef() const { return siteDef; }

 protected:
  // The pattern of the statement's ROWPATTERN: each named site with its
  // lower left corner where the one before it ends. 50053 when a named site
  // is missing and `required`; else false.
  bool buildPattern(const LefDefParser::lefiSite* lefSite, Quillon_4::qnSitePattern& pattern, bool required) const;
  // Destroys the definition the statement replaces, once the new one is
  // certain to be made.
  void destroyReplaced();

  Quillon_4::qnSiteDef* siteDef = nullptr;
  LefDefParser::lefiSite* site = nullptr;  // valid while parse runs
  LefIn& lefIn;
  int siteType = 1;
  // The different definition of the name that overwrite replaces.
  Quillon_4::qnSiteDef* replaced = nullptr;
};

}  // namespace qnLefDef
