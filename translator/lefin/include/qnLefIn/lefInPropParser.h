// Rules carried as text in LEF 5.8 string properties ("LEF58_WIDTH" with
// "WIDTH 0.1 ;"): a registry of parser prototypes by property name, a
// processor that cuts one property value into statements and keeps a parsed
// parser per key, and the parser base with its word-level parse and print
// primitives. The import parses with a processor; the export fills parsers
// without one and prints them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qnLefDef {

class LefPropProcessor;
class LefLayerPropsProcessor;

// Ids of the translator table raised by the property parsers.
enum LefPropMsgId : unsigned {
  cPropEmptyStatement = 50192,
  cPropNoSemicolon = 50193,
  cPropNoStatements = 50194,
  cPropNoValues = 50195,
  cPropBadDouble = 50196,
  cPropBadKeyword = 50197,
  cPropBadKeywordChoice = 50198,
  cPropExtraToken = 50199,
  cPropBadLayerType = 50200,
  cPropEndsEarly = 50202,
  cPropBadInt = 50205,
  cPropBadLef58Type = 50207
};

class LefPropParser {
 public:
  LefPropParser(const LefPropParser&) = delete;
  LefPropParser& operator=(const LefPropParser&) = delete;
  virtual ~LefPropParser();

  // A new parser of the same concrete class bound to the processor; the
  // caller owns it.
  virtual LefPropParser* create(LefPropProcessor* processor) const = 0;
  // Consumes the words; returns the key the statement is stored under.
  virtual std::string parse() = 0;
  // The prefix of a message about word `word` (-1: about no word).
  virtual std::string getMsgPrefix(int word) const;
  // Appends the statement's words from the parser's fields.
  virtual void compose() = 0;

  // --- parse side; failures throw LefDefError ---
  void setStatementIdx(int count, int index);
  void tokenize(const std::string& statement);
  bool hasMoreTokens() const { return currentWord < static_cast<int>(words.size()); }
  bool checkHasTokens(int optional = 0) const;
  void checkNoTokens() const;
  int parseKeyword(const char* keyword, int optional = 0);
  double parseValue();
  int parseIntValue();
  std::string parseName();
  int parseKeywordChoice(const char* const* keywords, int count);
  void parseNames(std::vector<std::string>& names, int optional = 0);
  void parseNamePairs(std::vector<std::string>& first, std::vector<std::string>& second, int optional = 0);
  void parseValues(std::vector<double>& values);
  bool checkLefVersion(double lefVersion) const;
  const std::string& getOriginalStatement() const { return statement; }
  const char* getPropName() const { return propName; }

  // --- print side: each appends words ---
  void printKeyword(const char* keyword, int print);
  void printValue(const char* name, double value, int skipZero);
  void printIntValue(const char* name, int value, int skipZero);
  void printValues(const std::vector<double>& values);
  void printInt(int value);
  void printName(const char* name, const std::string& value);
  void printNames(const char* name, const std::vector<std::string>& values);
  void printString(const std::string& text);
  // The composed words joined by single blanks, without a closing ';'.
  std::string print();

 protected:
  LefPropParser(LefPropProcessor* processor, const char* propName, const char* syntax, double minLefVersion);

  LefPropProcessor* processor;  // not owned; null for prototypes and printing
  const char* propName;
  const char* syntax;
  std::vector<std::string> words;
  int currentWord = 0;
  int statementIdx = 0;
  int statementCount = 0;
  std::string statement;
  double minLefVersion;

 private:
  const std::string& current() const { return words[static_cast<std::size_t>(currentWord)]; }
};

class LefLayerPropParser : public LefPropParser {
 public:
  virtual bool isCompatibleWithLef58Type(const std::string& lef58Type) const;
  virtual void checkLayerType(const char* const* types, int count) const;
  virtual void checkLayerLef58Type(const char* const* types, int count) const;
  // The processor as a layer processor; null without one.
  LefLayerPropsProcessor* getLayerProcessor() const;

 protected:
  using LefPropParser::LefPropParser;
};

// Prototypes by property name, several under one name in registration order;
// owned.
class LefPropParserDefsColl {
 public:
  LefPropParserDefsColl() = default;
  LefPropParserDefsColl(const LefPropParserDefsColl&) = delete;
  LefPropParserDefsColl& operator=(const LefPropParserDefsColl&) = delete;
  virtual ~LefPropParserDefsColl();

  void set(LefPropParser* prototype);
  void get(const char* name, std::vector<const LefPropParser*>& out) const;
  std::size_t size() const { return defs.size(); }

 private:
  std::multimap<std::string, std::unique_ptr<const LefPropParser>> defs;
};

// Parsed parsers by key; owned.
class LefPropParsersColl {
 public:
  LefPropParsersColl() = default;
  LefPropParsersColl(const LefPropParsersColl&) = delete;
  LefPropParsersColl& operator=(const LefPropParsersColl&) = delete;
  virtual ~LefPropParsersColl();

  LefPropParser* get(const std::string& key) const;
  // Appends the keys that begin with the prefix, in key order.
  void getArray(const std::string& prefix, std::vector<std::string>& out) const;
  void set(const std::string& key, LefPropParser* parser);
  void set(LefPropParser* parser);
  // Takes over every parser of the other collection, which ends empty.
  void merge(LefPropParsersColl& other);
  std::size_t size() const { return parsers.size(); }

 private:
  std::map<std::string, std::unique_ptr<LefPropParser>> parsers;
};

class LefPropProcessor {
 public:
  LefPropProcessor(const LefPropParserDefsColl& defs, double lefVersion);
  LefPropProcessor(const LefPropProcessor&) = delete;
  LefPropProcessor& operator=(const LefPropProcessor&) = delete;
  virtual ~LefPropProcessor();

  // 0 when no prototype takes the property (none registered, or the file's
  // version is too low); 1 when every statement was parsed and stored.
  // Throws LefDefError otherwise, and then nothing of the property is kept.
  virtual int parse(const std::string& name, const std::string& value);
  virtual std::string getMsgPrefix(const std::string& name) const;
  virtual const LefPropParser* findParserDef(const std::string& name) const;

  LefPropParser* getParser(const std::string& key) const { return parsers.get(key); }
  void getParsers(const std::string& prefix, std::vector<std::string>& out) const { parsers.getArray(prefix, out); }
  // Statements parsed without error over the processor's life.
  int getStatementId() const { return statementCount; }

 protected:
  const LefPropParserDefsColl& defs;
  LefPropParsersColl parsers;
  int statementCount = 0;
  double lefVersion;
};

class LefLayerPropsProcessor : public LefPropProcessor {
 public:
  LefLayerPropsProcessor(const LefPropParserDefsColl& defs, const std::string& layerName, const std::string& layerType,
                         const std::string& lef58Type, double lefVersion);

  std::string getMsgPrefix(const std::string& name) const override;
  const LefPropParser* findParserDef(const std::string& name) const override;

  const std::string& getLayerName() const { return layerName; }
  const std::string& getLayerType() const { return layerType; }
  const std::string& getLayerLef58Type() const { return lef58Type; }

 private:
  std::string layerName;
  std::string layerType;
  std::string lef58Type;
};

}  // namespace qnLefDef
