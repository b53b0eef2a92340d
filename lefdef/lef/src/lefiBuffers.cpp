/*
 * Provides the storage that the LEF objects build on: capacity growth, text copies, an arena of
 * memory blocks, a reusable text field and a property list made of such fields. Text can pass
 * through CASE on its way in, as the fold argument selects. Emptying and releasing are separate
 * steps: an emptied field or list keeps its buffers for the next fill, and only release gives them
 * back.
 */
#include "lefiBuffers.hpp"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "lefMessages.hpp"
#include "lefiStorage.hpp"

namespace LefDefParser {

// Doubles from a floor of 2, so an empty list grows 0, 2, 4, 8. Above INT_MAX / 2 the doubling
// would overflow int, so the process ends instead.
int lefiGrownCapacity(int capacity) {
  if (capacity < 1) return 2;
  if (capacity > INT_MAX / 2) {
    std::fputs(lefMsgOutOfMemory.text, stderr);
    std::exit(1);
  }
  return capacity * 2;
}

namespace {

// A copy of the text as stored (through CASE when fold is set) in room of
// exactly its length + 1 bytes from allocate; null stays null.
template <class Allocate>
char* storedCopy(const char* text, int fold, Allocate allocate) {
  if (!text) return nullptr;
  // CASE may end the text early at a byte it does not map.
  const char* stored = fold ? CASE(text) : text;
  size_t bytes = std::strlen(stored) + 1;
  return static_cast<char*>(std::memcpy(allocate(bytes), stored, bytes));
}

}  // namespace

char* lefiNewText(const char* text, int fold) { return storedCopy(text, fold, lefMalloc); }

void lefiFreeTexts(char* const* texts, int count) {
  for (int i = 0; i < count; ++i) lefFree(texts[i]);
}

// Kept blocks that are too small are skipped but stay in the chain.
void lefiRecordArena::nextBlock(size_t bytes) {
  // The next kept block with room, else a new one after the current block.
  Block* block = current_ ? current_->next : first_;
  while (block && block->capacity < bytes) block = block->next;
  if (!block) {
    // An ordinary block takes kBlockBytes with its header included; a larger request gets a block
    // of just its own size.
    size_t capacity = bytes > kBlockBytes - sizeof(Block) ? bytes : kBlockBytes - sizeof(Block);
    block = static_cast<Block*>(lefMalloc(sizeof(Block) + capacity));
    block->capacity = capacity;
    if (current_) {
      block->next = current_->next;
      current_->next = block;
    } else {
      block->next = first_;
      first_ = block;
    }
  }
  current_ = block;
  used_ = 0;
}

char* lefiRecordArena::text(const char* text, int fold) {
  return storedCopy(text, fold, [this](size_t bytes) { return allocate(bytes); });
}

void lefiRecordArena::release() {
  for (Block* block = first_; block;) {
    Block* next = block->next;
    lefFree(block);
    block = next;
  }
  init();
}

void lefiIndexError(const lefMessage& message, int index, int count) {
  lefiError(0, message.number, lefFormat(message.text, index, count).c_str());
}

// Overwrites buffer_ without freeing it, so use it only on a new or released field. Size 0
// allocates nothing and leaves that to the first assign.
void lefiTextField::init(int size) {
  buffer_ = size > 0 ? static_cast<char*>(lefMalloc(static_cast<size_t>(size))) : nullptr;
  if (buffer_) buffer_[0] = '\0';
  size_ = size > 0 ? size : 0;
  held_ = 0;
}

// Null is stored as an empty text that still counts as held. The buffer grows only when needed:
// "abc" takes 4 bytes and fits a field of size 4.
void lefiTextField::assign(const char* text, int fold) {
  if (!text) text = "";
  const char* stored = fold ? CASE(text) : text;
  size_t length = std::strlen(stored);
  if (length + 1 > static_cast<size_t>(size_)) {
    // The text may live in the old buffer: copy before releasing it.
    char* fresh = static_cast<char*>(lefMalloc(length + 1));
    std::memcpy(fresh, stored, length + 1);
    lefFree(buffer_);
    buffer_ = fresh;
    size_ = static_cast<int>(length + 1);
  } else {
    // The source may overlap this same buffer, which memcpy would not allow.
    std::memmove(buffer_, stored, length + 1);
  }
  held_ = 1;
}

void lefiTextField::reset() {
  if (buffer_) buffer_[0] = '\0';
  held_ = 0;
}

// Keeps the difference between a field that holds an empty text and one that holds none.
void lefiTextField::copy(const lefiTextField& other) {
  if (other.held_) {
    set(other.buffer_);
  } else {
    reset();
  }
}

void lefiTextField::release() {
  lefFree(buffer_);
  buffer_ = nullptr;
  size_ = 0;
  held_ = 0;
}

void lefiPropertyList::init(int capacity, int fold, const lefMessage& message) {
  fold_ = fold;
  message_ = &message;
  entries_ = {};
  entries_.allocate(capacity);
}

void lefiPropertyList::append(const char* name, const char* value, double number, char type, int fold) {
  Entry& entry = entries_.next();
  // A slot keeps the buffers of the entry it held before.
  if (!name) {
    entry.name.reset();
  } else if (fold) {
    entry.name.setCase(name);
  } else {
    entry.name.set(name);
  }
  if (fold) {
    entry.value.setCase(value);
  } else {
    entry.value.set(value);
  }
  entry.number = number;
  entry.type = type;
}

void lefiPropertyList::add(const char* name, const char* value, double number, char type) {
  append(name, value, number, type, fold_);
}

// Fold is 0 because the texts were already folded, if at all, when the other list took them. The
// other list must not be this one, since clear runs first.
void lefiPropertyList::copy(const lefiPropertyList& other) {
  clear();
  for (int i = 0; i < other.count(); ++i) {
    const Entry& entry = other.entries_.values[i];
    append(entry.name.heldOrNull(), entry.value.heldOrNull(), entry.number, entry.type, 0);
  }
}

void lefiPropertyList::clear() { entries_.count = 0; }

void lefiPropertyList::release() {
  // Runs to the capacity, not the count: clear only zeroes the count, so slots beyond it may still
  // own buffers.
  for (int i = 0; i < entries_.capacity; ++i) {
    entries_.values[i].name.release();
    entries_.values[i].value.release();
  }
  entries_.release();
}

bool lefiPropertyList::has(int index) const { return lefiIndexOk(*message_, index, entries_.count); }

const char* lefiPropertyList::name(int index) const {
  return has(index) ? entries_.values[index].name.heldOrNull() : nullptr;
}

const char* lefiPropertyList::value(int index) const {
  return has(index) ? entries_.values[index].value.heldOrNull() : nullptr;
}

double lefiPropertyList::number(int index) const { return has(index) ? entries_.values[index].number : 0.0; }

char lefiPropertyList::type(int index) const { return has(index) ? entries_.values[index].type : '\0'; }

// Decided by the number alone, not by type: 2.5 makes a property a number, 0.0 makes it a string.
int lefiPropertyList::isNumber(int index) const {
  return has(index) ? (entries_.values[index].number != 0.0 ? 1 : 0) : 0;
}

int lefiPropertyList::isString(int index) const {
  return has(index) ? (entries_.values[index].number == 0.0 ? 1 : 0) : 0;
}

}  // namespace LefDefParser
