// Parasitic networks (nodes, devices, sub-networks, partitions), reduced
// models and the analysis points they are measured under. The layer stores
// no parasitics: find() answers null and every collection is empty.
#pragma once

#include "qnBase/qnComplex.h"
#include "qnDesign/qnFig.h"

namespace Quillon_4 {

class qnAnalysisOpPoint;
class qnDevice;
class qnInductor;
class qnMutualInductor;
class qnNode;
class qnOpPoint;
class qnOpPointHeader;
class qnElmore;
class qnPoleResidue;
class qnPiPoleResidue;
class qnSubNetwork;

class qnAnalysisPoint : public qnDesignObject {
 public:
  QN_DUMP_ONLY_CLASS(AnalysisPoint)
  void getName(qnString& out) const { out = qnString(); }
  qnCollection<qnAnalysisOpPoint, qnAnalysisPoint> getAnalysisOpPoints() const {
    return qnCollection<qnAnalysisOpPoint, qnAnalysisPoint>();
  }
};

// An operating point of an analysis library, by name until bound.
class qnOpPointRef : public qnDesignObject {
 public:
  bool isBound() const { return false; }
  void getOpPointName(qnString& out) const { out = qnString(); }
  void getAnalysisLibName(qnString& out) const { out = qnString(); }
  qnOpPoint* getOpPoint() const { return nullptr; }

 private:
  qnOpPointRef() = delete;
};

class qnAnalysisOpPoint : public qnOpPointRef {
 public:
  QN_DUMP_ONLY_CLASS(AnalysisOpPoint)
  qnOpPointHeader* getHeader() const { return nullptr; }
};

class qnOpPointHeader : public qnOpPointRef {
 public:
  QN_DUMP_ONLY_CLASS(OpPointHeader)
};

class qnParasiticNetwork : public qnDesignObject {
 public:
  QN_DUMP_ONLY_CLASS(ParasiticNetwork)
  // The network of a net (block or occurrence) under an analysis point.
  static qnParasiticNetwork* find(const qnDesignObject*, const qnAnalysisPoint*) { return nullptr; }
  // Frees a network that find() loaded; there is none to free.
  void unload() {}

  void getName(qnString& out) const { out = qnString(); }
  // 1 (block): the net is a qnNet; otherwise a qnOccNet.
  qnDomain getDomain() const { return qncBlockDomain; }
  qnDesignObject* getNet() const { return nullptr; }
  qnCollection<qnAnalysisPoint, qnParasiticNetwork> getAnalysisPoints() const {
    return qnCollection<qnAnalysisPoint, qnParasiticNetwork>();
  }
  qnCollection<qnDesignObject, qnParasiticNetwork> getCoupledNets() const {
    return qnCollection<qnDesignObject, qnParasiticNetwork>();
  }
  // The nodes connected to a terminal, instance terminal or pin.
  qnCollection<qnNode, qnParasiticNetwork> getConnNodes(const qnDesignObject*) const {
    return qnCollection<qnNode, qnParasiticNetwork>();
  }
  qnCollection<qnNode, qnParasiticNetwork> getNodes() const { return qnCollection<qnNode, qnParasiticNetwork>(); }
  qnCollection<qnDevice, qnParasiticNetwork> getDevices() const {
    return qnCollection<qnDevice, qnParasiticNetwork>();
  }
  qnCollection<qnSubNetwork, qnParasiticNetwork> getSubNetworks() const {
    return qnCollection<qnSubNetwork, qnParasiticNetwork>();
  }
  qnCollection<qnParasiticNetwork, qnParasiticNetwork> getPartitions() const {
    return qnCollection<qnParasiticNetwork, qnParasiticNetwork>();
  }
};

class qnSubNetwork : public qnDesignObject {
 public:
  QN_DUMP_ONLY_CLASS(SubNetwork)
  void getName(qnString& out) const { out = qnString(); }
  qnFig* getFig() const { return nullptr; }
  qnCollection<qnNode, qnSubNetwork> getNodes() const { return qnCollection<qnNode, qnSubNetwork>(); }
  qnCollection<qnDevice, qnSubNetwork> getDevices() const { return qnCollection<qnDevice, qnSubNetwork>(); }
};

class qnNode : public qnDesignObject {
 public:
  QN_DUMP_ONLY_CLASS(Node)
  void getName(qnString& out) const { out = qnString(); }
  qnParasiticNetwork* getParasiticNetwork() const { return nullptr; }
  // The terminals, instance terminals and pins at the node.
  qnCollection<qnDesignObject, qnNode> getConns() const { return qnCollection<qnDesignObject, qnNode>(); }
  qnCollection<qnDevice, qnNode> getToDevices() const { return qnCollection<qnDevice, qnNode>(); }
  qnCollection<qnDevice, qnNode> getFromDevices() const { return qnCollection<qnDevice, qnNode>(); }
};

class qnGroundedNode : public qnNode {
 public:
  QN_DUMP_ONLY_CLASS(GroundedNode)
};

class qnDevice : public qnDesignObject {
 public:
  void getName(qnString& out) const { out = qnString(); }
  qnParasiticNetwork* getParasiticNetwork() const { return nullptr; }
  float getValue(const qnAnalysisPoint*) const { return 0; }

 private:
  qnDevice() = delete;
};

// Resistors, inductors and diodes: a device between two nodes.
class qnStdDevice : public qnDevice {
 public:
  qnNode* getNode(qnUInt4) const { return nullptr; }
  qnCollection<qnNode, qnStdDevice> getNodes() const { return qnCollection<qnNode, qnStdDevice>(); }

 private:
  qnStdDevice() = delete;
};

class qnResistor : public qnStdDevice {
 public:
  QN_DUMP_ONLY_CLASS(Resistor)
};

class qnInductor : public qnStdDevice {
 public:
  QN_DUMP_ONLY_CLASS(Inductor)
  qnCollection<qnMutualInductor, qnInductor> getToMutualInductors() const {
    return qnCollection<qnMutualInductor, qnInductor>();
  }
  qnCollection<qnMutualInductor, qnInductor> getFromMutualInductors() const {
    return qnCollection<qnMutualInductor, qnInductor>();
  }
};

class qnDiode : public qnStdDevice {
 public:
  QN_DUMP_ONLY_CLASS(Diode)
};

class qnCouplingCap : public qnDevice {
 public:
  QN_DUMP_ONLY_CLASS(CouplingCap)
  qnNode* getNode(qnUInt4) const { return nullptr; }
  // Both nodes in this network.
  bool isLocal() const { return false; }
  // The other side is a connection (terminal) of another net.
  bool isOtherConn() const { return false; }
  qnDesignObject* getOtherConn() const { return nullptr; }
  // The other side's net and node id in that net's network.
  void getOtherNode(qnDesignObject*& net, qnUInt4& nodeId) const {
    net = nullptr;
    nodeId = 0;
  }
  qnCollection<qnNode, qnCouplingCap> getNodes() const { return qnCollection<qnNode, qnCouplingCap>(); }
};

class qnSeriesRL : public qnDevice {
 public:
  QN_DUMP_ONLY_CLASS(SeriesRL)
  qnNode* getNode(qnUInt4) const { return nullptr; }
  using qnDevice::getValue;
  // Resistance and inductance.
  void getValue(const qnAnalysisPoint*, float& first, float& second) const {
    first = 0;
    second = 0;
  }
};

class qnMutualInductor : public qnDevice {
 public:
  QN_DUMP_ONLY_CLASS(MutualInductor)
  qnInductor* getInductor(qnUInt4) const { return nullptr; }
  bool isLocal() const { return false; }
  void getOtherInductor(qnDesignObject*& net, qnUInt4& inductorId) const {
    net = nullptr;
    inductorId = 0;
  }
};

class qnReducedModel : public qnDesignObject {
 public:
  qnDomain getDomain() const { return qncBlockDomain; }
  // A terminal (62) or an instance terminal (64), or null.
  qnDesignObject* getReceiver() const { return nullptr; }

 private:
  qnReducedModel() = delete;
};

class qnElmore : public qnReducedModel {
 public:
  QN_DUMP_ONLY_CLASS(Elmore)
  float getDelay() const { return 0; }
};

// The pi models: a near capacitance, a resistance and a far capacitance.
class qnPiModel : public qnReducedModel {
 public:
  float getNearCap() const { return 0; }
  float getRes() const { return 0; }
  float getFarCap() const { return 0; }

 private:
  qnPiModel() = delete;
};

class qnPiElmore : public qnPiModel {
 public:
  QN_DUMP_ONLY_CLASS(PiElmore)
  qnCollection<qnElmore, qnPiElmore> getElmores() const { return qnCollection<qnElmore, qnPiElmore>(); }
};

class qnLumpedElmore : public qnReducedModel {
 public:
  QN_DUMP_ONLY_CLASS(LumpedElmore)
  float getTotalCap() const { return 0; }
  qnCollection<qnElmore, qnLumpedElmore> getElmores() const { return qnCollection<qnElmore, qnLumpedElmore>(); }
};

class qnPiPoleResidue : public qnPiModel {
 public:
  QN_DUMP_ONLY_CLASS(PiPoleResidue)
  qnCollection<qnPoleResidue, qnPiPoleResidue> getPoleResidues() const {
    return qnCollection<qnPoleResidue, qnPiPoleResidue>();
  }
};

class qnPoleResidue : public qnReducedModel {
 public:
  QN_DUMP_ONLY_CLASS(PoleResidue)
  qnPiPoleResidue* getPiPoleResidue() const { return nullptr; }
  float getDelay() const { return 0; }
  void getPoles(qnComplexArray& poles) const { poles.setNumElements(0); }
  void getResidues(qnComplexArray& residues) const { residues.setNumElements(0); }
};

}  // namespace Quillon_4
