// Topic merging and query building for the Java class
// Pellucor/JavaWrappers/Gloamwit/WrapperImp, the same for both flavours: each
// flavour reads and writes the object's three state fields and calls the Java
// result lists back through the classes below.
//
// The fields hold handles, never pointers: nativeThreadID1 the object's
// TopicEngineClient, nativeThreadID2 the engine mode, nativeThreadID3 the
// result list waiting for its build call (0 for none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

enum class WrapperField { kClient, kMode, kResults };

// The WrapperImp object as the algorithm sees it.
class WrapperObject {
 public:
  virtual std::int32_t Field(WrapperField field) = 0;
  virtual void SetField(WrapperField field, std::int32_t value) = 0;
  // Lets the VM collect while the engine works, and stops it again.
  virtual void AllowCollection(bool allowed) = 0;

 protected:
  ~WrapperObject() = default;
};

// A MergedTopicList being filled. Each call answers false when its Java string could not be
// made (java/lang/OutOfMemoryError is then raised), and the copy stops.
class MergedTopicSink {
 public:
  // addTopic; the topic it answers receives the following subtopic and hit calls.
  virtual bool AddTopic(std::int32_t index, const char* text, std::int16_t weight,
                        std::int32_t hitCount, std::int32_t subtopicCount) = 0;
  // addSubtopic on the current topic; the subtopic receives the following subtopic hits.
  virtual bool AddSubtopic(std::int32_t index, const char* text, std::int32_t hitCount) = 0;
  virtual void SetSubtopicHit(std::int32_t index, std::int16_t hitId) = 0;
  virtual void SetTopicHit(std::int32_t index, std::int16_t hitId) = 0;

 protected:
  ~MergedTopicSink() = default;
};

// A QueryList being filled.
class QuerySink {
 public:
  virtual bool AddQuery(std::int32_t index, const char* text, std::int16_t weight) = 0;

 protected:
  ~QuerySink() = default;
};

// The six natives.
std::int32_t TopicInitialize(WrapperObject& self, std::int32_t mode);
void TopicUninitialize(WrapperObject& self);
std::int32_t TopicMerging(WrapperObject& self, const std::string& text, std::int16_t max);
void TopicBuildMergedList(WrapperObject& self, MergedTopicSink& list, std::int16_t max);
std::int32_t TopicQueryBuilding(WrapperObject& self, const std::string& text, std::int16_t max);
void TopicBuildQueryList(WrapperObject& self, QuerySink& list, std::int16_t count);

// Clients and stored result lists still alive, for tests.
std::size_t LiveTopicClients();
std::size_t StoredTopicLists();

// Runs a native's body; running out of memory gives `fallback`, as nothing may leave the
// library.
template <typename Result, typename Body>
Result TopicGuarded(Result fallback, Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return fallback;
  }
}
