#pragma once
// The upload's debug trace "QuorixDebug.txt" in the data folder: created
// anew for every upload while AppConfig.ini [LOG] Debug is 1, written in
// text mode (CR LF). A link in its place is not followed: the trace is not
// written then.
#include "core/CString.h"
#include "core/TextLog.h"
#include "gaugelink/GaugeProtocol.h"

namespace transfer {

inline constexpr const char* kUploadTraceName = "QuorixDebug.txt";

class UploadTrace {
  public:
    UploadTrace() = default;
    UploadTrace(const UploadTrace&) = delete;
    UploadTrace& operator=(const UploadTrace&) = delete;

    // False (and no trace) when the folder is empty or the file cannot be made.
    bool Create(const CString& folder);
    bool IsOpen() const { return log_.IsOpen(); }
    // One printf-style entry; nothing while closed.
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The entry of one event of the write exchange.
    void Record(gaugelink::WriteExchangeEvent event, const CString& text, std::int64_t number);
    void Close() { log_.Close(); }

  private:
    platform::TextLog log_;
};

} // namespace transfer
