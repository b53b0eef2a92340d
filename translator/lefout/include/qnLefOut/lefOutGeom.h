// The shapes of pin ports, obstructions and custom vias as LEF geometry; the
// frame keeps one. Its statements come with the geometry export.
#pragma once

namespace qnLefDef {

class LefOut;

class LefOutGeom {
 public:
  explicit LefOutGeom(LefOut& lefOut) : lefOut(lefOut) {}
  LefOutGeom(const LefOutGeom&) = delete;
  LefOutGeom& operator=(const LefOutGeom&) = delete;
  virtual ~LefOutGeom() = default;

 protected:
  LefOut& lefOut;
};

}  // namespace qnLefDef
