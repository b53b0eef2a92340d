// Complex numbers (single precision), as poles and residues of reduced
// parasitic models are kept.
#pragma once

#include "qnBase/qnArray.h"

namespace Quillon_4 {

class qnComplex {
 public:
  qnComplex(float realIn = 0, float imagIn = 0) : real(realIn), imag(imagIn) {}
  float getReal() const { return real; }
  float getImag() const { return imag; }
  bool operator==(const qnComplex& o) const { return real == o.real && imag == o.imag; }

 private:
  float real;
  float imag;
};

class qnComplexArray : public qnArray<qnComplex> {
 public:
  using qnArray<qnComplex>::qnArray;
};

}  // namespace Quillon_4
