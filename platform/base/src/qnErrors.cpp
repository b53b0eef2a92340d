// The texts of the platform's message ids. These texts reach reference logs
// when translators report platform exceptions, so they are frozen.
#include "qnBase/qnErrors.h"

#include <algorithm>
#include <iterator>

#include "qnBase/qnString.h"

namespace Quillon_4 {

namespace {

// The row holds only a number and a pointer to a literal, so the whole table is a constant that
// can be checked while compiling. The text is a printf-style format, so its conversions must match
// the arguments passed with the id.
struct ErrorText {
  qnUInt4 id;
  const char* text;
};

// Sorted by id (checked below) so that look-ups are a binary search.
constexpr ErrorText errorTable[] = {
    {51, "The hierarchy divider and the bus-bit characters of a name space must all differ."},
    {101, "Invalid argument: %s."},
    {103, "Index %u is out of range; the array has %u elements."},
    {104, "'%s' is not a legal name in the %s name space."},
    {105, "A property named %s already exists on this object."},
    {106, "The %s %s belongs to another database."},
    {132, "Observer failure: %s%s (%d)."},
    {133, "A database cannot be purged inside a notification."},
    {151, "The upper bound %d of the range is below its lower bound %d."},
    {153, "This range has no lower bound."},
    {181, "Unable to open the file %s in mode '%c': %s."},
    {250, "The character '%c' is already the other bus-bit character."},
    {401, "Cannot create the directory %s: %s."},
    {402, "Cannot write the file %s: %s."},
    {403, "Cannot read the file %s: %s."},
    {404, "Refusing to remove %s: %s."},
    {405, "Cannot remove %s: %s."},
    {1001, "The design %s/%s/%s is open read-only."},
    {1002, "The design %s/%s/%s does not exist."},
    {1003, "A %s named %s already exists in the design %s/%s/%s."},
    {1004, "A scratch design cannot be saved."},
    {1015, "The design %s/%s/%s has the view type %s and cannot be opened as %s."},
    {1099, "The design %s/%s/%s was changed during undo and cannot be saved."},
    {1426, "A begin extension needs the variable begin style."},
    {1427, "An end extension needs the variable end style."},
    {1467, "The width of this path segment must be even."},
    {2001, "The library %s is not open."},
    {2002, "No library exists at %s."},
    {2003, "The directory %s exists and is not a library."},
    {2004, "The name '%s' cannot be stored as a library, cell or view name."},
    {2005, "The library directory %s is not writable."},
    {2006, "Library definitions file %s, line %u: %s"},
    {2007, "The file %s is damaged: %s."},
    {2008, "The file %s has format version %u; this platform reads versions up to %u."},
    {2009, "The library %s is already open from %s."},
    {2010, "The design-management data %s is open read-only."},
    {3001, "The technology of library %s is open read-only."},
    {3002, "The library %s has no technology."},
    {3003, "A %s named %s already exists in the technology of library %s."},
    {3004, "The layer number %u is already used in the technology of library %s."},
    {3005, "The technology references of library %s form a cycle."},
    {3006, "The technology library %s cannot be found."},
    {3007, "The constraint group %s cannot contain itself."},
    {3008, "The library %s already has a technology."},
    {4001, "Wafer databases are not supported."},
    {9999, ""},
};

// Compares each row with the one before it. Using >= refuses equal ids too, so a duplicate breaks
// the build just as a misplaced row does: 104 after 103 passes, a second 103 does not.
constexpr bool isSorted() {
  for (std::size_t i = 1; i < std::size(errorTable); ++i)
    if (errorTable[i - 1].id >= errorTable[i].id) return false;
  return true;
}
static_assert(isSorted(), "error table must be sorted by id");

// Counts the rows and is also the index of the fallback text, which sits one place after the text
// of the last row.
constexpr std::size_t tableSize = std::size(errorTable);

// Returns the row of an id, or null. The search stops at the first row whose id is not smaller, so
// 102 lands on 103 and the equality test turns it down; 10000 lands on end, which must be ruled
// out before p is read.
const ErrorText* findText(qnUInt4 id) {
  const ErrorText* end = errorTable + tableSize;
  const ErrorText* p = std::lower_bound(errorTable, end, id, [](const ErrorText& e, qnUInt4 v) { return e.id < v; });
  return p != end && p->id == id ? p : nullptr;
}

}  // namespace

bool qnHasErrorFormat(qnUInt4 msgId) { return findText(msgId) != nullptr; }

// An unknown id gives the fallback text. The language runs the initialiser once, even when several
// threads make the first call together.
const qnString& qnGetErrorFormat(qnUInt4 msgId) {
  // Built on first use, so exceptions thrown by static initialisers work; the
  // strings are never destroyed because exceptions may outlive static data.
  static const qnString* texts = [] {
    // Slot i holds the text of row i, so a position found in errorTable is also a position in this
    // array.
    qnString* t = new qnString[tableSize + 1];
    for (std::size_t i = 0; i < tableSize; ++i) t[i] = errorTable[i].text;
    t[tableSize] = "Platform error.";
    return t;
  }();
  const ErrorText* e = findText(msgId);
  // The distance from the start of the table is the row number: id 103 is the third row, so it
  // reads texts[2].
  return texts[e ? std::size_t(e - errorTable) : tableSize];
}

}  // namespace Quillon_4
