// The layer import helpers: one is made for each LAYER statement, by the
// import's data model (below 2, 2 and 3, above 3).
#pragma once

namespace LefDefParser {
class lefiLayer;
}

namespace qnLefDef {

class LefIn;

class LefInLayer {
 public:
  explicit LefInLayer(LefIn& lefIn);
  LefInLayer(const LefInLayer&) = delete;
  LefInLayer& operator=(const LefInLayer&) = delete;
  virtual ~LefInLayer();

  // Turns one LAYER statement into a technology layer and its rules.
  virtual void parse(LefDefParser::lefiLayer* layer);

 protected:
  LefIn& lefIn;
};

class LefInLayerDM2 : public LefInLayer {
 public:
  explicit LefInLayerDM2(LefIn& lefIn);
  ~LefInLayerDM2() override;
};

class LefInLayerDM4 : public LefInLayerDM2 {
 public:
  explicit LefInLayerDM4(LefIn& lefIn);
  ~LefInLayerDM4() override;
};

}  // namespace qnLefDef
