#include "detect_command.h"

#include <filesystem>

#include "api/class_ids.h"
#include "api/detect.h"
#include "com_ptr.h"
#include "error_words.h"
#include "format_names.h"
#include "platform/com.h"

namespace {

constexpr const char* kNotTold = "-";

// Keeps the component runtime started while a command runs.
class RuntimeScope {
 public:
  RuntimeScope() { CoInitialize(nullptr); }
  RuntimeScope(const RuntimeScope&) = delete;
  RuntimeScope& operator=(const RuntimeScope&) = delete;
  ~RuntimeScope() { CoUninitialize(); }
};

std::string AbsolutePath(const std::string& file) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(file, error);
  if (error) return file;
  return path.lexically_normal().string();
}

struct Detection {
  HRESULT result;
  FormatType format;
};

Detection DetectFile(IDetect* detector, const std::string& file) {
  ComPtr<IStream> stream;
  HRESULT result = CreateStreamOnFile(file.c_str(), kFileStreamRead, stream.Out());
  if (FAILED(result)) return {result, 0};
  FormatType format = 0;
  result = detector->DetectFormat(stream.Get(), &format);
  return {result, format};
}

}  // namespace

ExitCode RunDetect(const std::vector<std::string>& files, std::ostream& out, std::ostream& errors) {
  RuntimeScope runtime;
  ComPtr<IDetect> detector;
  HRESULT created = CoCreateInstance(CLSID_Detector, nullptr, CLSCTX_INPROC_SERVER, IID_IDetect,
                                     detector.OutVoid());
  if (FAILED(created)) {
    errors << ErrorMessage("create the format detector", created) << '\n';
    return kExitError;
  }

  bool anyError = false;
  bool anyRecognised = false;
  for (const std::string& file : files) {
    const Detection detection = DetectFile(detector.Get(), file);
    if (FAILED(detection.result)) {
      errors << ErrorMessage("open " + file, detection.result) << '\n';
      anyError = true;
      continue;
    }
    if (FormatNumber(detection.format) != FMT_UNKNOWN) anyRecognised = true;
    out << AbsolutePath(file) << '\t' << FormatName(detection.format) << '\t' << kNotTold << '\t'
        << kNotTold << '\n';
  }
  out.flush();
  if (anyError) return kExitError;
  return anyRecognised ? kExitDone : kExitNothingFound;
}
