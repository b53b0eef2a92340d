// The application shell of a translator that writes into a design library:
// it turns the library options of the command line into the library
// manager's settings before the translator runs.
#ifndef QN_TRANSLATOR_APP_H
#define QN_TRANSLATOR_APP_H

#include <type_traits>

#include "qnApp.h"
#include "qnLibMgrOptions.h"

namespace qnUtil {

template <class T>
class TranslatorApp : public App<T> {
  static_assert(std::is_base_of_v<ReaderOptions, T>, "a translator application reads into a library");

 public:
  explicit TranslatorApp(const Quillon_4::qnString& description) : App<T>(description) {}

  // Called by parseArgs after the message filters; a bad "-DMAttributes"
  // word throws 10045 or 10056 from here.
  void setupAdditionalOptions() override {
    primaryLibOptions.libDefFile = this->options.libDefFileArg->getValue();
    setupPrimaryLibOptions();
    if constexpr (std::is_base_of_v<TechReaderOptions, T>) setupAdditionalTechLibOptions();
  }

  void setupPrimaryLibOptions() {
    const T& o = this->options;
    primaryLibOptions.dmSystem = o.DMSystemArg->getValue();
    primaryLibOptions.overwrite = o.overwriteArg->getValue() ? 1 : 0;
    primaryLibOptions.shared = o.sharedArg->getValue() ? 1 : 0;
    // Without "-compress" the level keeps its default: no compression.
    if (o.compressArg->isSpecified())
      primaryLibOptions.compressLevel = o.compressLevelArg->isSpecified() ? o.compressLevelArg->getValue() : 1;
    Quillon_4::qnDMAttrArray attrs;
    o.getDMAttributes(attrs);
    primaryLibOptions.dmAttrs = attrs;
    additionalLibOptions = primaryLibOptions;
    additionalLibOptions.shared = 1;
  }

  void setupAdditionalTechLibOptions() requires std::is_base_of_v<TechReaderOptions, T> {
    additionalLibOptions.dmSystem = this->options.techDMSystemArg->getValue();
    Quillon_4::qnDMAttrArray attrs;
    this->options.getTechDMAttributes(attrs);
    additionalLibOptions.dmAttrs = attrs;
  }

  // The output library.
  LibMgrOptions primaryLibOptions;
  // The further libraries the translator opens: always shared.
  LibMgrOptions additionalLibOptions;
};

}  // namespace qnUtil

#endif
