// One REGIONS entry and one GROUPS entry.
#include "defiRegionGroup.hpp"

#include "defiReport.hpp"

namespace LefDefParser {

// Keeps one region and one group, each with rectangles and properties. Both work alike: setup
// names the entry and drops the contents of the previous one, the setters then fill it, and print
// dumps it. Optional values have a flag that says whether they were given.
defiRegion::defiRegion(defrData* data) : props_(data, defMsg::RegionPropIndex, true), data_(data) { Init(); }

void defiRegion::Init() { clear(); }

void defiRegion::clear() {
  props_.clear();
  rects_.clear();
  // The type text itself stays, so the flag decides whether it belongs to this region.
  typeGiven_ = 0;
}

void defiRegion::Destroy() {
  name_.release();
  clear();
  rects_.release();
  props_.release();
  type_.release();
}

void defiRegion::setup(const char* name) {
  // setup is the only step between two regions that drops old rectangles and properties.
  clear();
  name_.assignName(name, data_);
}

void defiRegion::setType(const char* type) {
  type_.assignName(type, data_);
  typeGiven_ = 1;
}

// A bad index is reported as well as refused.
bool defiRegion::validRect(int i) const { return defiIndexValid(data_, defMsg::RegionRectIndex, i, rects_.size()); }

void defiRegion::print(FILE* f) const {
  std::fprintf(f, "Region '%s'", defiPrintable(name()));
  // The coordinates lie in four parallel arrays; one index picks a rectangle from all of them.
  for (int i = 0; i < rects_.size(); ++i)
    std::fprintf(f, " %d %d %d %d", rects_.xl()[i], rects_.yl()[i], rects_.xh()[i], rects_.yh()[i]);
  std::fputc('\n', f);
}

defiGroup::defiGroup(defrData* data) : props_(data, defMsg::GroupPropIndex, true), data_(data) { Init(); }

void defiGroup::Init() { clear(); }

void defiGroup::clear() {
  // The numbers and the region name keep their old contents and count only while their flag is
  // set.
  regionNameGiven_ = perimGiven_ = maxXGiven_ = maxYGiven_ = 0;
  props_.clear();
  rects_.clear();
}

void defiGroup::Destroy() {
  name_.release();
  regionName_.release();
  clear();
  props_.release();
  rects_.release();
}

void defiGroup::setup(const char* name) {
  name_.assignName(name, data_);
  // May follow the naming because clear leaves name_ alone.
  clear();
}

void defiGroup::setRegionName(const char* name) {
  regionName_.assignName(name, data_);
  regionNameGiven_ = 1;
}

void defiGroup::setMaxX(int value) {
  maxX_ = value;
  maxXGiven_ = 1;
}

void defiGroup::setMaxY(int value) {
  maxY_ = value;
  maxYGiven_ = 1;
}

void defiGroup::setPerim(int value) {
  perim_ = value;
  perimGiven_ = 1;
}

void defiGroup::print(FILE* f) const {
  std::fprintf(f, "Group '%s'\n", defiPrintable(name()));
  // Without this test a name left from an earlier group would show up here.
  if (regionNameGiven_) std::fprintf(f, "  region name '%s'\n", regionName());
  for (int i = 0; i < rects_.size(); ++i)
    std::fprintf(f, "  region box %d,%d %d,%d\n", rects_.xl()[i], rects_.yl()[i], rects_.xh()[i], rects_.yh()[i]);
  if (maxXGiven_) std::fprintf(f, "  max x %d\n", maxX_);
  if (maxYGiven_) std::fprintf(f, "  max y %d\n", maxY_);
  if (perimGiven_) std::fprintf(f, "  perim %d\n", perim_);
}

}  // namespace LefDefParser
