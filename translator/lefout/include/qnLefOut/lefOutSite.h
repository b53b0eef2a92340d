// One site definition as a SITE block; the frame keeps one writer.
#pragma once

namespace Quillon_4 {
class qnSiteDef;
}

namespace qnLefDef {

class LefOut;

class LefOutSite {
 public:
  explicit LefOutSite(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutSite(const LefOutSite&) = delete;
  LefOutSite& operator=(const LefOutSite&) = delete;
  virtual ~LefOutSite();

  // The whole block; nothing for a null definition.
  virtual void write(Quillon_4::qnSiteDef* def);
  // CLASS with the site type in capitals.
  virtual void writeClass();
  // SYMMETRY with X, Y and R90 as they hold; nothing when none does.
  virtual void writeSymmetry();
  virtual void writeSize();
  // ROWPATTERN of an array site: each site's name and orientation.
  virtual void writePattern();

 protected:
  Quillon_4::qnSiteDef* siteDef = nullptr;
  LefOut& lefOut;
};

}  // namespace qnLefDef
