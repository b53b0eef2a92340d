// The option parser and the option sets built on it:
// OptionParser <- CommonOptions <- TranslatorOptions <- {ReaderOptions <- TechReaderOptions, WriterOptions}.
#ifndef QN_OPTION_PARSER_H
#define QN_OPTION_PARSER_H

#include <memory>

#include "qnArgs.h"
#include "qnBase.h"
#include "qnDM.h"
#include "qnMsgAdapter.h"

namespace qnUtil {

class OptionParser {
 public:
  static const Quillon_4::qnString _stars;  // 77 '*', no line feed

  OptionParser();
  OptionParser(const OptionParser&) = delete;
  OptionParser& operator=(const OptionParser&) = delete;
  // The options belong to the option sets, not to the parser.
  virtual ~OptionParser();

  virtual void parse(int argc, char** argv, int ignoreUnknown);
  virtual void parseTemplate(const Quillon_4::qnString& fileName);

  // The first option of that name (exact, case-sensitive), or null.
  BaseArg* find(const Quillon_4::qnString& name) const;
  int checkRequiredOptions() const;
  // The program name of a path: after the last '/', without a final ".exe";
  // 10056 when the path has more than 4095 characters.
  static void parseProgName(const Quillon_4::qnString& path, Quillon_4::qnString& name);
  static Quillon_4::qnString parseProgName(const Quillon_4::qnString& path);
  void printArgs() const;
  // One attribute per "name=value" word (the value may hold further '=');
  // 10045 for a word without '=', 10056 for a word over 255 characters.
  unsigned argListToDMAttrArray(const ArgList& list, Quillon_4::qnDMAttrArray& attrs) const;

  void addArg(BaseArg* arg) { args.append(arg); }
  const Quillon_4::qnArray<BaseArg*>& getArgs() const { return args; }
  const Quillon_4::qnString& getProgName() const { return progName; }
  MsgAdapter* getMsgAdapter() const { return msgAdapter; }
  void setMsgAdapter(MsgAdapter* adapter) { msgAdapter = adapter ? adapter : &localAdapter; }

 protected:
  Quillon_4::qnArray<BaseArg*> args;
  char optionChar = '-';
  Quillon_4::qnString progName;
  MsgAdapter localAdapter;
  MsgAdapter* msgAdapter;
};

// Help order: required options first, then ascending priority, then names.
bool ArgLess(const BaseArg* a, const BaseArg* b);

class CommonOptions : public OptionParser {
 public:
  explicit CommonOptions(const Quillon_4::qnString& description);
  ~CommonOptions() override;

  void parse(int argc, char** argv, int ignoreUnknown) override;
  virtual void printHelp(const Quillon_4::qnString& progName) const;
  void versionLong(const Quillon_4::qnString& progName);
  void versionShort(const Quillon_4::qnString& progName);

  const Quillon_4::qnString& getDescription() const { return description; }

  Quillon_4::qnString description;
  std::unique_ptr<Arg<Quillon_4::qnString>> templateFileArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> logFileArg;
  std::unique_ptr<Switch> versionArg;
  std::unique_ptr<Switch> vArg;
  std::unique_ptr<Switch> helpArg;
  std::unique_ptr<Switch> hArg;
  std::unique_ptr<Arg<ArgList>> noInfoArg;
  std::unique_ptr<Arg<ArgList>> noWarningArg;
};

class TranslatorOptions : public CommonOptions {
 public:
  static const Quillon_4::qnString _useStdioOptValue;  // "-"

  explicit TranslatorOptions(const Quillon_4::qnString& description);
  ~TranslatorOptions() override;

  // 1 when a file option's value names a standard stream instead of a file.
  static int useStdio(const Quillon_4::qnString& value);

  std::unique_ptr<Arg<Quillon_4::qnString>> libArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> libDefFileArg;
};

class ReaderOptions : public TranslatorOptions {
 public:
  explicit ReaderOptions(const Quillon_4::qnString& description);
  ~ReaderOptions() override;

  void parse(int argc, char** argv, int ignoreUnknown) override;
  unsigned getDMAttributes(Quillon_4::qnDMAttrArray& attrs) const;

  std::unique_ptr<Arg<Quillon_4::qnString>> DMSystemArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> libPathArg;
  std::unique_ptr<Switch> overwriteArg;
  std::unique_ptr<Switch> sharedArg;
  std::unique_ptr<Arg<ArgList>> DMAttributesArg;
  std::unique_ptr<Arg<ArgList>> refLibsArg;
  std::unique_ptr<Arg<ArgList>> refViewsArg;
  std::unique_ptr<Arg<int>> dataModelArg;
  std::unique_ptr<Switch> compressArg;
  std::unique_ptr<Arg<int>> compressLevelArg;
};

class TechReaderOptions : public ReaderOptions {
 public:
  explicit TechReaderOptions(const Quillon_4::qnString& description);
  ~TechReaderOptions() override;

  unsigned getTechDMAttributes(Quillon_4::qnDMAttrArray& attrs) const;

  std::unique_ptr<Arg<Quillon_4::qnString>> techLibArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> techDMSystemArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> techLibPathArg;
  std::unique_ptr<Arg<ArgList>> techDMAttributesArg;
  std::unique_ptr<Arg<ArgList>> techRefsArg;
};

class WriterOptions : public TranslatorOptions {
 public:
  explicit WriterOptions(const Quillon_4::qnString& description);
  ~WriterOptions() override;

  std::unique_ptr<Arg<Quillon_4::qnString>> cellArg;
  std::unique_ptr<Arg<Quillon_4::qnString>> viewArg;
};

}  // namespace qnUtil

#endif
