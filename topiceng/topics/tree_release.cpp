// Freeing the topic tree: nodes, references and pieces go back to their pools one by one, the
// dictionary with its entries and variants back to the heap.
#include "server/mode_record.h"
#include "topics/topic_builder.h"

TopicNode* TopicBuilder::FreeNode(TopicNode* node) {
  if (node == nullptr) return nullptr;
  TopicNode* next = node->next;
  while (node->pieces != nullptr) {
    TermPiece* piece = node->pieces;
    node->pieces = piece->next;
    ReturnPiece(piece);
  }
  while (node->references != nullptr) {
    TermRef* ref = node->references;
    node->references = ref->nextOfNode;
    ReturnRef(ref);
  }
  while (node->pre != nullptr) node->pre = FreeNode(node->pre);
  while (node->post != nullptr) node->post = FreeNode(node->post);
  // A later head of the term must not merge into a node that is gone: it becomes the first.
  if (node->term != nullptr && node->term->firstHead == node) node->term->firstHead = nullptr;
  // The node's own texts (the query modes' text, the alternative text) go with it.
  ReturnNode(node);
  return next;
}

void TopicBuilder::FreeTree() {
  ModeRecord& record = Record();
  while (record.topicRoot != nullptr) record.topicRoot = FreeNode(record.topicRoot);
  dictionary.reset();
  record.dictionaryRoot = nullptr;
}
