// Dumps of figures: shapes of every kind the block holds, polygons, paths,
// path segments and text displays.
#include "qnDumpText.h"

using namespace Quillon_4;
using namespace qnDumpText;

// The lines are written with print and so carry no prefix; the points of a line shape do, because
// the point array overload uses printLine. A shape that is neither a dot nor a line ends after its
// box.
void qnTestOutput::print(const qnShape* shape, unsigned) {
  print("Shape type:\t%s\n", typeName(shape));
  // The casts make both arguments an exact match for the overload that takes a layer and a purpose
  // number.
  print(unsigned(shape->getLayerNum()), unsigned(shape->getPurposeNum()));
  print("\tRouteStatus %s\n", shape->getRouteStatus().getName());
  qnBox box;
  shape->getBBox(box);
  print(box);
  // Ellipses and texts come with the figures that only dumps read.
  if (shape->getType() == qncDotType) {
    // The type was tested just before, which is what makes the unchecked cast to qnDot valid.
    const auto* dot = static_cast<const qnDot*>(shape);
    qnPoint location;
    dot->getLocation(location);
    print(location, 0);
    print("Width:\t%8d\n", int(dot->getWidth()));
    print("Height:\t%8d\n", int(dot->getHeight()));
  } else if (shape->getType() == qncLineType) {
    qnPointArray points;
    static_cast<const qnLine*>(shape)->getPoints(points);
    print(points, 0);
  }
}

void qnTestOutput::print(const qnPolygon* polygon, unsigned) {
  printLine("Polygon:\n");
  printLine("\tisOrthogonal:\t%8d\n", polygon->isOrthogonal() ? 1 : 0);
  qnPointArray points;
  polygon->getPoints(points);
  print(points, 0);
}

void qnTestOutput::print(const qnPath* path, unsigned) {
  printLine("Path:\n");
  printLine("\tisOrthogonal:\t%8d\n", path->isOrthogonal() ? 1 : 0);
  printLine("\twidth:\t\t%8d\n", int(path->getWidth()));
  const qnPathStyle style = path->getStyle();
  printLine("\tstyle:\t\t%8s\n", style.getName());
  // The two extensions are written for the variable style alone, so a dump of another style has
  // two lines fewer.
  if (style == qncVariablePathStyle) {
    printLine("\tbeginExt:\t%8d\n", int(path->getBeginExt()));
    printLine("\tendExt:\t\t%8d\n", int(path->getEndExt()));
  }
  // This tab goes out ahead of the PointArray heading, which then adds its own prefix, so the
  // heading stands further right than the points below it.
  print("\t");
  qnPointArray points;
  path->getPoints(points);
  print(points, 0);
}

void qnTestOutput::print(const qnPathSeg* seg, unsigned flags) {
  printLine("PathSeg:\n");
  qnSegStyle style;
  // The style object is filled once and then read for width, end styles and extensions, so this
  // call has to stay ahead of those lines.
  seg->getStyle(style);
  printLine("\twidth:\t\t%d\n", int(style.getWidth()));
  qnPoint begin, end;
  seg->getPoints(begin, end);
  printLine("\tpoints:\t\t(%d,%d) (%d,%d)\n", begin.x(), begin.y(), end.x(), end.y());
  printLine("\tbeginStyle:\t%s\n", style.getBeginStyle().getName());
  printLine("\tendStyle:\t%s\n", style.getEndStyle().getName());
  printLine("\tbeginExt:\t%d\n", int(style.getBeginExt()));
  printLine("\tendExt:\t\t%d\n", int(style.getEndExt()));
  printLine("\tisOrthogonal:\t%s\n", trueFalse(seg->isOrthogonal()));
  printLine("\ttopology:\t\t%s\n", seg->getRouteTopology().getName());
  // As with vias, bit 0x2 asks for the long form, here the box and the outline; flags 1 gives the
  // same dump as 0.
  if (!(flags & 0x2)) return;
  qnBox box;
  seg->getBBox(box);
  printLine("\tbBox:\t\t(%d,%d)x(%d,%d)\n", box.left(), box.bottom(), box.right(), box.top());
  qnPointArray boundary;
  seg->getBoundary(boundary);
  printLine("\tboundary (%d points):\n", int(boundary.getNumElements()));
  // The points are numbered from 0, so a boundary of four points ends with number 3.
  for (qnUInt4 i = 0; i < boundary.getNumElements(); ++i)
    printLine("\t\t\t%u: (%d,%d)\n", i, boundary[i].x(), boundary[i].y());
}

void qnTestOutput::print(const qnTextDisplay* display, unsigned) {
  printLine("TextDisplay:\n");
  printLine("\ttype: %s\n", typeName(display));
  qnPoint origin;
  display->getOrigin(origin);
  print(origin, 0);
  printLine("\tTextAlign: %s\n", display->getAlignment().getName());
  printLine("\tOrientation: %s\n", display->getOrient().getName());
  printLine("\tFont: %s\n", display->getFont().getName());
  printLine("\tHeight: %d\n", int(display->getHeight()));
  printLine("\tTDFormat: %s\n", display->getFormat().getName());
  printLine("\tHasOverbar: %d\n", display->hasOverbar() ? 1 : 0);
  printLine("\tIsVisible: %d\n", display->isVisible() ? 1 : 0);
  printLine("\tIsDrafting: %d\n", display->isDrafting() ? 1 : 0);
  qnString text;
  display->getText(text);
  printLine("\tText: %s\n", static_cast<const char*>(text));
  qnBox box;
  display->getBBox(box);
  // The box overload writes no prefix, so it is put out here to line the box up with the lines
  // around it.
  printPrefix();
  print(box);
  // Property displays, text overrides and the instance displays come with
  // the figures that only dumps read.
  if (display->getType() == qncAttrDisplayType) {
    // The attribute appears as its number, not as a name.
    printLine("\tAttribute: %d\n", static_cast<const qnAttrDisplay*>(display)->getAttribute());
    // The display may have no object, and typeName is then not called; the line says NULL instead.
    const qnObject* object = display->getObject();
    printLine("\tObject Type: %s\n", object ? typeName(object) : "NULL");
  }
}
