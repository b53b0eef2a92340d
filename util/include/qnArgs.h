// Command-line arguments: one object per option, registered with its option
// parser when constructed. An alias is a second name that reads and writes
// the state of the option it stands for.
#ifndef QN_ARGS_H
#define QN_ARGS_H

#include <vector>

#include "qnBase.h"
#include "qnUtilException.h"

namespace qnUtil {

class MsgAdapter;
class OptionParser;

// An ordered list of words; copying copies every word.
class ArgList {
 public:
  unsigned getNumElements() const { return static_cast<unsigned>(words.size()); }
  bool isEmpty() const { return words.empty(); }
  const Quillon_4::qnString& operator[](unsigned i) const { return words[i]; }
  void append(const Quillon_4::qnString& word) { words.push_back(word); }
  void clear() { words.clear(); }
  // Replaces the words by those of text, cut at blanks, tabs, line feeds and
  // carriage returns; runs of them are one separator, none at either end.
  void split(const char* text);

  auto begin() const { return words.begin(); }
  auto end() const { return words.end(); }
  bool operator==(const ArgList& o) const { return words == o.words; }

 private:
  std::vector<Quillon_4::qnString> words;
};

class BaseArg {
 public:
  virtual ~BaseArg();

  // 0 switch, 1 string, 2 integer, 3 floating point, 4 list; 0 takes no value word.
  virtual int getType() const = 0;
  virtual const Quillon_4::qnString& getUsage() const = 0;
  virtual const Quillon_4::qnString& getDescription() const = 0;
  virtual void setDescription(const Quillon_4::qnString& text);
  virtual void setSpecified(int flag) = 0;
  virtual int isSpecified() const = 0;
  virtual int isAlias() const = 0;
  virtual void setValue(const char* text) = 0;
  // Throws the message that says that the option's value is missing.
  virtual void throwExpect() = 0;
  // Prints the option as it would be written on a command line.
  virtual void print(MsgAdapter& adapter) const = 0;
  virtual int isPreferred() const { return preferred == this; }
  virtual BaseArg* getPreferred() const { return preferred; }

  const Quillon_4::qnString& getName() const { return name; }
  int isRequired() const { return required; }
  unsigned getPriority() const { return priority; }
  void setPriority(unsigned p) { priority = p; }

 protected:
  BaseArg(const Quillon_4::qnString& name, const Quillon_4::qnString& usage, const Quillon_4::qnString& description,
          int required, unsigned priority);
  BaseArg(const BaseArg&) = delete;
  BaseArg& operator=(const BaseArg&) = delete;
  // The last step of every constructor: append to the parser's option list.
  void registerWith(OptionParser& parser);

  Quillon_4::qnString name;
  Quillon_4::qnString usage;
  Quillon_4::qnString description;
  int required;
  int specified = 0;
  unsigned priority;
  BaseArg* preferred;
};

// What differs between the value types: kind code, conversion of a word,
// the missing-value message and the printed form.
template <class T>
struct ArgTraits;

template <>
struct ArgTraits<int> {
  static constexpr int type = 2;
  static constexpr unsigned expectMsg = cIntArgExpected;
  static void fromText(int& value, const char* text);
  static void print(MsgAdapter& adapter, const Quillon_4::qnString& name, const int& value);
};

template <>
struct ArgTraits<float> {
  static constexpr int type = 3;
  static constexpr unsigned expectMsg = cFloatArgExpected;
  static void fromText(float& value, const char* text);
  static void print(MsgAdapter& adapter, const Quillon_4::qnString& name, const float& value);
};

template <>
struct ArgTraits<Quillon_4::qnString> {
  static constexpr int type = 1;
  static constexpr unsigned expectMsg = cStringArgExpected;
  static void fromText(Quillon_4::qnString& value, const char* text) { value = text; }
  static void print(MsgAdapter& adapter, const Quillon_4::qnString& name, const Quillon_4::qnString& value);
};

template <>
struct ArgTraits<ArgList> {
  static constexpr int type = 4;
  static constexpr unsigned expectMsg = cListArgExpected;
  static void fromText(ArgList& value, const char* text) { value.split(text); }
  static void print(MsgAdapter& adapter, const Quillon_4::qnString& name, const ArgList& value);
};

// Looks the option of that name up in the parser (defined with the parser).
BaseArg* findArg(OptionParser& parser, const Quillon_4::qnString& name);

template <class T>
class Arg : public BaseArg {
 public:
  // Required, with the empty value.
  Arg(OptionParser& parser, const Quillon_4::qnString& name, const Quillon_4::qnString& usage,
      const Quillon_4::qnString& description)
      : BaseArg(name, usage, description, 1, 50) {
    registerWith(parser);
  }
  // Optional, with a default.
  Arg(OptionParser& parser, const Quillon_4::qnString& name, const Quillon_4::qnString& usage,
      const Quillon_4::qnString& description, const T& defaultValue)
      : BaseArg(name, usage, description, 0, 50), value(defaultValue) {
    registerWith(parser);
  }
  // An alias of target; an alias of an alias is refused (10007).
  Arg(OptionParser& parser, const Quillon_4::qnString& name, Arg<T>* target)
      : BaseArg(name, Quillon_4::qnString(), Quillon_4::qnString(), 0, target->getPriority()), aliasOf(target) {
    if (target->isAlias()) throw Exception(cAliasOfAlias, static_cast<const char*>(target->getName()));
    registerWith(parser);
  }
  ~Arg() override = default;

  int getType() const override { return ArgTraits<T>::type; }
  const Quillon_4::qnString& getUsage() const override { return aliasOf ? aliasOf->getUsage() : usage; }
  const Quillon_4::qnString& getDescription() const override {
    return aliasOf ? aliasOf->getDescription() : description;
  }
  void setSpecified(int flag) override {
    if (aliasOf)
      aliasOf->setSpecified(flag);
    else
      specified = flag;
  }
  int isSpecified() const override { return aliasOf ? aliasOf->isSpecified() : specified; }
  int isAlias() const override { return aliasOf != nullptr; }
  void setValue(const char* text) override {
    if (aliasOf)
      aliasOf->setValue(text);
    else
      ArgTraits<T>::fromText(value, text ? text : "");
  }
  void throwExpect() override {
    const char* n = name;
    throw Exception(ArgTraits<T>::expectMsg, n, n);
  }
  void print(MsgAdapter& adapter) const override { ArgTraits<T>::print(adapter, name, getValue()); }

  // Finds the first word after argv[0] whose text after its first character is
  // the name; takes the next word as value. Does not mark the option as given.
  virtual int parse(unsigned argc, char** argv) {
    for (unsigned i = 1; i < argc; ++i) {
      const char* word = argv[i];
      if (!word || !*word || name != word + 1) continue;
      if (getType() == 0) return 1;
      if (i + 1 < argc)
        setValue(argv[i + 1]);
      else
        throwExpect();
      return 1;
    }
    return 0;
  }
  virtual T getValue() const { return aliasOf ? aliasOf->getValue() : value; }
  // Copies the value and returns whether the option was given.
  virtual int getValue(T& out) const {
    if (aliasOf) return aliasOf->getValue(out);
    out = value;
    return specified;
  }
  virtual void setValue(const T& v) {
    if (aliasOf)
      aliasOf->setValue(v);
    else
      value = v;
  }

  static Arg<T>* find(OptionParser& parser, const Quillon_4::qnString& name) {
    return dynamic_cast<Arg<T>*>(findArg(parser, name));
  }
  // This option becomes an alias of other, and other the name that replaces it.
  void setPreferredAlias(Arg<T>* other) {
    aliasOf = other;
    preferred = other;
  }

 protected:
  struct Unregistered {};
  // For Switch, which registers itself once its own checks are done.
  Arg(Unregistered, const Quillon_4::qnString& name, const Quillon_4::qnString& usage,
      const Quillon_4::qnString& description, unsigned priority, Arg<T>* target)
      : BaseArg(name, usage, description, 0, priority), value(), aliasOf(target) {}

  T value{};
  Arg<T>* aliasOf = nullptr;
};

// An option without value: 0 until given, then 1.
class Switch : public Arg<int> {
 public:
  Switch(OptionParser& parser, const Quillon_4::qnString& name, const Quillon_4::qnString& usage,
         const Quillon_4::qnString& description);
  Switch(OptionParser& parser, const Quillon_4::qnString& name, Switch* target);
  ~Switch() override;

  int getType() const override { return 0; }
  void setSpecified(int flag) override;
  void throwExpect() override;
  void print(MsgAdapter& adapter) const override;

  static Switch* find(OptionParser& parser, const Quillon_4::qnString& name) {
    return dynamic_cast<Switch*>(findArg(parser, name));
  }
  void setPreferredAlias(Switch* other) { Arg<int>::setPreferredAlias(other); }
};

}  // namespace qnUtil

#endif
