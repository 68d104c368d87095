// The topic builder object: its references to the engine's other parts, its pools, its work
// texts and the output callback's own cell.
#include "topics/topic_builder.h"

TopicBuilder::TopicBuilder(SentenceAnalyzer& owner)
    : analyzer(owner),
      nodePool(std::make_unique<NodePool>(sizeof(TopicNode))),
      refPool(std::make_unique<NodePool>(sizeof(TermRef))),
      piecePool(std::make_unique<NodePool>(sizeof(TermPiece))),
      outputCallback(DefaultOutputCallback),
      ownedCell(std::make_unique<void*>(nullptr)) {
  outputUser = ownedCell.get();
  for (std::size_t i = 0; i < kMarkupClasses; ++i) {
    markupClasses[i].defaultWeight = kMarkupClassTable[i].defaultWeight;
    markupClasses[i].name = kMarkupClassTable[i].name;
  }
}

// The pools go before the builder; whatever is left in them was freed with the tree.
TopicBuilder::~TopicBuilder() = default;

void TopicBuilder::Open() {
  core = analyzer.links.core;
  stream = analyzer.links.stream;
  linker = analyzer.links.linker;
  ruleBase = analyzer.links.ruleBase;
  tokens = &analyzer.tokens;
  clauseItems = analyzer.clauseItems.get();
}
