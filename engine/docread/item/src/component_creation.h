// The objects a data item needs from other servers, made through the component runtime. Each
// answers null when the class cannot be created; why is not asked.
#pragma once

#include "api/detect.h"
#include "api/word_stream.h"
#include "platform/com_ptr.h"

// The plain word stream (textpump).
ComPtr<IWordStream> CreateWordStream();
// The linguistic word stream (lingpump).
ComPtr<ILinguisticWordStream> CreateLinguisticWordStream();
// The detect object (typesniff).
ComPtr<IDetect> CreateDetector();
