// Ranges: the checks of their bounds.

#include "qnBase/qnException.h"
#include "qnTech/qnLookupTbl.h"

#include <limits>

namespace Quillon_4 {

namespace {

// Message 151 takes ints; wider bounds are clamped for the text only.
template <class B>
int messageInt(B v) {
  if (v > B(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if constexpr (std::is_signed_v<B>) {
    if (v < B(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  }
  return int(v);
}

bool isTwoSided(qnRangeTypeEnum t) { return t >= qncClosedRangeRangeType && t <= qncClosedOpenRangeType; }

}  // namespace

template <class B>
qnRangeT<B>::qnRangeT(qnRangeType typeIn, B lowerIn, B upperIn) : type(typeIn), lower(lowerIn), upper(upperIn) {
  if (type < qncLessThanRangeType || type > qncClosedOpenRangeType)
    throw qnError(qncInvalidArgument, "a range kind is 0 to 7");
  if (isTwoSided(type) && upper < lower) throw qnError(qncRangeInverted, messageInt(upper), messageInt(lower));
  // A bound the kind does not have is no part of the range: equal ranges
  // compare equal, also after a save that keeps only the bounds there are.
  if (!hasLowerBound()) lower = 0;
}

template <class B>
B qnRangeT<B>::getLowerBound() const {
  if (!hasLowerBound()) throw qnError(qncRangeNoLowerBound);
  return lower;
}

template class qnRangeT<int>;
template class qnRangeT<qnUInt8>;

}  // namespace Quillon_4
