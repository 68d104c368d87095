// The working state of the verb-group rule while it walks from the first verb of a group to
// its head, shared by the walk and by the rules that settle the group once its head is known.
#pragma once

#include "parser/phrase_parser.h"
#include "topiceng_api/token.h"

struct VerbGroupWalk {
  Token first;  // the verb the rule started at
  Token head;   // the head so far
  Token cur;    // the token after which the next cycle looks
  Token n;      // the next verb candidate
  Token m;      // the token after it
  Token there;  // an existential "there" of the clause, index 0 when none
  Token ing;    // an -ing form after an auxiliary, index 0 when none
  Token afterIng;
  // The stages that have acted: modal, perfect, progressive or passive, -ing after -ing, and
  // "do" support.
  bool modalStage = false;
  bool perfectStage = false;
  bool beStage = false;
  bool ingStage = false;
  bool doStage = false;
};

// How a walk of the group ended.
enum class GroupWalkEnd {
  kHeadFound,  // no stage acted on the last candidate: the head's classes are settled next
  kGroupEnds,  // a stage ended the group, or no cycle ran
};

// Walks the cycles from w.first; the head and the last candidate are left in w.
GroupWalkEnd WalkVerbGroup(PhraseParser& p, VerbGroupWalk& w);
// The classes of the head once no stage acted.
void SettleHeadClasses(PhraseParser& p, VerbGroupWalk& w);
